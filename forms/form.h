#pragma once
// A top-level window holding controls. The window system chooses where it opens; it opens with
// its designed client size, resizable, with minimise and maximise buttons.

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/color.h"
#include "forms/drop_files_event.h"
#include "forms/component.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "forms/published.h"
#include "forms/shortcut.h"

class TControl;
namespace forms {
class FormPeer;
}

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);

  int ClientWidth() const { return ClientSize().Width; }
  int ClientHeight() const { return ClientSize().Height; }
  TExtent ClientSize() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  // Kept from the description; the window system places the window.
  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left) { left_ = left; }
  void SetTop(int top) { top_ = top; }

  // The design density and the font's text height then. Sizes are in 96-per-inch units and the
  // toolkit scales them to the screen, so these are kept for reference only.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

  // Shows the window; the first time, the first control in tab order gets the focus.
  void Show();
  // Closes the window as the user's close button does.
  void Close();
  bool Visible() const;

  // Whether files dropped on the window reach OnDropFiles; off by default, as on Windows.
  bool AcceptFiles() const { return acceptFiles_; }
  void SetAcceptFiles(bool accept);
  TDropFilesEvent OnDropFiles;

  // Runs `command`, as an event handler, when `shortCut` is pressed wherever the focus is in the
  // window.
  void AddShortCut(TShortCut shortCut, std::function<void()> command);
  // What screen readers say of the window beside its caption (how to reach what has no control).
  const UnicodeString& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(const UnicodeString& text);
  // Says `text` to screen readers once, after what they are saying, the focus staying where it is.
  void Announce(const UnicodeString& text);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  // The focusable controls in the order Tab visits them.
  std::vector<TControl*> TabOrderList() const;

  // For the backend: the native window reports its changes.
  forms::FormPeer* Peer() const { return peer_.get(); }
  void Resized();
  void Closed();
  // Runs OnDropFiles, if set, for files dropped on the window. Exceptions pass to the caller.
  void FilesDropped(const forms::DroppedFiles& files);
  // Runs the command of a shortcut added with AddShortCut. Exceptions pass to the caller.
  void ShortCutPressed(TShortCut shortCut);

  // For controls placed on the form.
  void InsertControl(TControl& control);
  void RemoveControl(TControl& control);
  void TabOrderChanged();
  // Sends the order the form reads in (forms/reading_order.h) to the peer.
  void ReadingOrderChanged();

 protected:
  // Creates the controls a form description describes and sets the properties it gives; the
  // description is the program's resource of this name. Throws Exception naming the line and the
  // fault when the description does not fit the members.
  void LoadDescription(std::string_view resourceName, const forms::PublishedMembers& members);

 private:
  UnicodeString caption_;
  TColor color_ = clBtnFace;
  TFont font_;
  int left_ = 0;
  int top_ = 0;
  int pixelsPerInch_ = 96;
  int textHeight_ = 0;
  bool shown_ = false;
  bool acceptFiles_ = false;
  std::map<TShortCut, std::function<void()>> shortCuts_;
  UnicodeString accessibleDescription_;
  std::vector<TControl*> controls_;
  std::unique_ptr<forms::FormPeer> peer_;
};
