#pragma once
// The seam between the toolkit-free classes and a toolkit. A backend defines the functions
// declared at the end of this file and implements the peers they return; nothing else. The
// classes hold every property themselves and call a peer only to mirror a change into the native
// widget or to ask what the user changed there (text, picked item, focus, window size).
//
// Peers report to their owner through its public methods: a button peer calls TButton::Click and
// a form peer TForm::Resized / TForm::Closed / TForm::FilesDropped, each through forms::CallEventHandler so that no
// exception unwinds through the toolkit.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/alignment.h"
#include "forms/color.h"
#include "forms/dropped_file.h"
#include "forms/font.h"
#include "forms/geometry.h"
#include "forms/shortcut.h"
#include "runtime/unicode_string.h"

class TApplication;
class TForm;
class TLabel;
class TEdit;
class TButton;
class TComboBox;

namespace forms {

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // The component's name, for accessibility and for tests that look widgets up.
  virtual void SetName(const std::string& name) = 0;
  // Relative to the form's client area, in 96-per-inch units.
  virtual void SetBounds(const TBounds& bounds) = 0;
  virtual void SetFont(const TFont& font) = 0;
  // The caption of a label or button, the contents of an edit or combo box, a form's title.
  virtual void SetText(const UnicodeString& text) = 0;
  virtual UnicodeString Text() const = 0;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // What screen readers say of the control or window beside its name; empty for nothing.
  virtual void SetAccessibleDescription(const UnicodeString& text) = 0;
};

class LabelPeer : public ControlPeer {
 public:
  // The control the label captions: screen readers announce the label's caption as that
  // control's name. Null for none. Both peers are on the same form.
  virtual void SetFocusControl(ControlPeer* control) = 0;
};

class EditPeer : public ControlPeer {
 public:
  // The most UTF-16 units typing or pasting may leave in the field (a paste is cut to fit);
  // 0 is the toolkit's own limit. Whether text the program sets is cut too is the toolkit's
  // affair (Qt cuts it, Windows does not).
  virtual void SetMaxLength(int maxLength) = 0;
  virtual void SetAlignment(TAlignment alignment) = 0;
  // On: gaining the focus selects the whole text, unless by a mouse click or by the window
  // getting active again. Off: gaining the focus never selects.
  virtual void SetAutoSelect(bool autoSelect) = 0;
  virtual void SelectAll() = 0;
};

class ComboBoxPeer : public ControlPeer {
 public:
  // Drop-down list: the user picks an item and cannot type or clear it.
  virtual void SetDropDownList(bool dropDownList) = 0;
  virtual void SetItems(const std::vector<UnicodeString>& items) = 0;
  // -1 picks nothing.
  virtual void SetItemIndex(int index) = 0;
  virtual int ItemIndex() const = 0;
};

class FormPeer : public ControlPeer {
 public:
  virtual void SetClientSize(TExtent size) = 0;
  virtual TExtent ClientSize() const = 0;
  virtual void SetColor(TColor color) = 0;
  // The focusable controls' peers in the order Tab visits them.
  virtual void SetTabOrder(const std::vector<ControlPeer*>& order) = 0;
  // Every control's peer in the order the form reads (forms/reading_order.h). Where a screen
  // reader reads the window as a document in order (the page), the elements follow it; the
  // positions stay as they are.
  virtual void SetReadingOrder(const std::vector<ControlPeer*>& order) = 0;
  // Shows and activates the window in its normal state at a place the window system picks.
  virtual void Show() = 0;
  // Closes the window as its close button does (TForm::Closed follows).
  virtual void Close() = 0;
  virtual bool Visible() const = 0;
  // On: files dropped on the window are reported (TForm::FilesDropped); off: the window takes
  // no drops.
  virtual void SetAcceptFiles(bool accept) = 0;
  // Key combinations that run a form's command wherever the focus is in the window, reported
  // through TForm::ShortCutPressed; each replaces the last set.
  virtual void SetShortCuts(const std::vector<TShortCut>& shortCuts) = 0;
  // Says `text` to a screen reader once, politely: after what it is saying, without moving the
  // focus (the results of a command, say).
  virtual void Announce(const UnicodeString& text) = 0;
};

// What a save dialog is asked (TSaveDialog's properties).
struct SaveDialogRequest {
  UnicodeString title;     // empty: the system's own
  UnicodeString fileName;  // proposed; its folder is where the dialog opens
  UnicodeString filter;    // "Description|*.ext|..."
};

// A file written whole or not at all: the bytes go to a temporary file beside it, which takes
// the file's name (replacing one there) only on Commit. Destroyed without Commit, it removes
// the temporary file and leaves the named one as it was. Write, Commit and Written throw
// Exception with the system's reason. In the browser, Commit offers the bytes as a download of
// that name, once they are written; writing goes on in the background there.
class SavedFilePeer {
 public:
  virtual ~SavedFilePeer() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Commit() = 0;
  // Whether the bytes written so far, and after Commit the file, are in place. False while the
  // writing in the background (the page's) is behind: callers wait rather than write on.
  virtual bool Written() { return true; }
};

// What an open dialog is asked (TOpenDialog's properties).
struct OpenDialogRequest {
  UnicodeString title;   // empty: the system's own
  UnicodeString filter;  // "Description|*.ext;*.ext2|..."
};

// What a choice dialog is asked: pick one of `items`, or cancel.
struct ChoiceRequest {
  UnicodeString caption;
  UnicodeString prompt;  // what is asked, above the list
  std::vector<UnicodeString> items;
  std::optional<int> selected = 0;  // the item picked when the box opens; none: OK waits for a pick
};

class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // Handles events until Terminate. Keeps the decimal separator (SetDecimalSeparator) in step
  // with the user's settings from construction on.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // Ends a mouse capture or drag in progress, so an error box can take the input.
  virtual void CancelMouseMode() = 0;
  // A modal box with the error icon and one OK button, owned by the active form if there is one.
  // All other windows take no input while it is open; the focus returns where it was.
  virtual void ShowErrorBox(const UnicodeString& caption, const UnicodeString& text) = 0;
  // A modal box with the information icon and one OK button, owned as the error box is.
  virtual void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) = 0;
  // The system's save dialog, modal over the active form; it asks itself before a chosen file
  // that exists is replaced. The full name chosen, or nothing when cancelled.
  virtual std::optional<UnicodeString> ExecuteSaveDialog(const SaveDialogRequest& request) = 0;
  // The system's dialog for choosing files to open (several may be picked), over the active form.
  // `chosen` gets the files once the user confirms, from the event loop or before this returns;
  // it is never called when the user cancels. In the page they hold their bytes, as a drop's do.
  virtual void ExecuteOpenDialog(const OpenDialogRequest& request, std::function<void(DroppedFiles files)> chosen) = 0;
  // A modal box with the request's list, OK and Cancel, owned as the error box is; the focus
  // returns where it was. `picked` gets the index picked, or nothing when cancelled, exactly once:
  // on the desktop before this returns, in the page once the user answers.
  virtual void ExecuteChoiceDialog(const ChoiceRequest& request, std::function<void(std::optional<int> index)> picked) = 0;
  // Runs `task` once from the event loop, after the events already waiting, never from within
  // Post itself; modal boxes and dialogs do not hold it back. Tasks run in the order posted.
  virtual void Post(std::function<void()> task) = 0;
  // The width of the text in the font and the height of a line of it.
  virtual TExtent MeasureText(const TFont& font, const UnicodeString& text) = 0;
};

// Defined by each backend.
UnicodeString ExecutablePath();
// The arguments the program was started with, its own name left out; none in the page.
std::vector<UnicodeString> CommandLineArguments();
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(TApplication& application);
std::unique_ptr<FormPeer> CreateFormPeer(TForm& form);
std::unique_ptr<LabelPeer> CreateLabelPeer(TLabel& label, FormPeer& parent);
std::unique_ptr<EditPeer> CreateEditPeer(TEdit& edit, FormPeer& parent);
std::unique_ptr<ControlPeer> CreateButtonPeer(TButton& button, FormPeer& parent);
std::unique_ptr<ComboBoxPeer> CreateComboBoxPeer(TComboBox& comboBox, FormPeer& parent);
// Throws Exception when the temporary file cannot be created.
std::unique_ptr<SavedFilePeer> CreateSavedFilePeer(const UnicodeString& fileName);
// Also by each backend: LoadResourceText in forms/resources/resource_text.h.

}  // namespace forms
