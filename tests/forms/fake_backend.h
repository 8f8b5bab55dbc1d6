#pragma once
// A backend without a toolkit: peers keep what they are told, text measures |font height| per
// UTF-16 unit (a square CJK font such as SimSun), and error boxes are recorded, not shown.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/backend.h"

namespace fake {

struct ErrorBox {
  UnicodeString caption;
  UnicodeString text;
};
using InformationBox = ErrorBox;

class ApplicationPeer final : public forms::ApplicationPeer {
 public:
  void Run() override {}
  void Terminate() override { ++terminateCalls; }
  void CancelMouseMode() override { ++cancelMouseModeCalls; }
  void ShowErrorBox(const UnicodeString& caption, const UnicodeString& text) override {
    errorBoxes.push_back({caption, text});
  }
  void ShowInformationBox(const UnicodeString& caption, const UnicodeString& text) override {
    informationBoxes.push_back({caption, text});
  }
  // Answered by saveDialogAnswer, given the request; cancelled while that is unset.
  std::optional<UnicodeString> ExecuteSaveDialog(const forms::SaveDialogRequest& request) override {
    saveDialogRequests.push_back(request);
    if (!saveDialogAnswer) return std::nullopt;
    return saveDialogAnswer(request);
  }
  // Answered by openDialogAnswer, given the request; cancelled while that is unset.
  void ExecuteOpenDialog(const forms::OpenDialogRequest& request,
                         std::function<void(forms::DroppedFiles)> chosen) override;
  // Answered by choiceAnswer, given the request; cancelled while that is unset. With
  // choiceAnswerLater, the answer is posted, as the page gives it from its event loop.
  void ExecuteChoiceDialog(const forms::ChoiceRequest& request,
                           std::function<void(std::optional<int>)> picked) override;
  // Kept until the test runs them (RunPosted).
  void Post(std::function<void()> task) override { posted.push_back(std::move(task)); }
  TExtent MeasureText(const TFont& font, const UnicodeString& text) override;
  // Runs the first posted task; false when there was none.
  bool RunOnePosted();
  // Runs posted tasks, those they post included, until none is left; how many ran.
  int RunPosted();

  std::deque<std::function<void()>> posted;
  std::vector<ErrorBox> errorBoxes;
  std::vector<InformationBox> informationBoxes;
  std::vector<forms::SaveDialogRequest> saveDialogRequests;
  std::function<std::optional<UnicodeString>(const forms::SaveDialogRequest&)> saveDialogAnswer;
  std::vector<forms::OpenDialogRequest> openDialogRequests;
  std::function<std::optional<std::vector<UnicodeString>>(const forms::OpenDialogRequest&)> openDialogAnswer;
  std::vector<forms::ChoiceRequest> choiceRequests;
  std::function<std::optional<int>(const forms::ChoiceRequest&)> choiceAnswer;
  bool choiceAnswerLater = false;
  int cancelMouseModeCalls = 0;
  int terminateCalls = 0;
};

// The peer holding the focus, at most one in the process.
inline const forms::ControlPeer* focusedPeer = nullptr;

template <class Interface>
class Peer : public Interface {
 public:
  void SetName(const std::string& newName) override { name = newName; }
  void SetBounds(const TBounds& newBounds) override { bounds = newBounds; }
  void SetFont(const TFont& newFont) override { font = newFont; }
  void SetText(const UnicodeString& newText) override { text = newText; }
  UnicodeString Text() const override { return text; }
  void SetFocus() override { focusedPeer = this; }
  bool Focused() const override { return focusedPeer == this; }
  void SetAccessibleDescription(const UnicodeString& text) override { accessibleDescription = text; }

  std::string name;
  TBounds bounds;
  TFont font;
  UnicodeString text;
  UnicodeString accessibleDescription;
};

class LabelPeer final : public Peer<forms::LabelPeer> {
 public:
  void SetFocusControl(forms::ControlPeer* control) override { focusControl = control; }

  forms::ControlPeer* focusControl = nullptr;
};

class EditPeer final : public Peer<forms::EditPeer> {
 public:
  void SetMaxLength(int newMaxLength) override { maxLength = newMaxLength; }
  void SetAlignment(TAlignment newAlignment) override { alignment = newAlignment; }
  void SetAutoSelect(bool newAutoSelect) override { autoSelect = newAutoSelect; }
  void SelectAll() override {}

  int maxLength = -1;
  TAlignment alignment = taLeftJustify;
  bool autoSelect = false;
};

class ComboBoxPeer final : public Peer<forms::ComboBoxPeer> {
 public:
  void SetDropDownList(bool newDropDownList) override { dropDownList = newDropDownList; }
  void SetItems(const std::vector<UnicodeString>& newItems) override {
    items = newItems;
    itemIndex = -1;
  }
  void SetItemIndex(int index) override { itemIndex = index; }
  int ItemIndex() const override { return itemIndex; }

  bool dropDownList = false;
  std::vector<UnicodeString> items;
  int itemIndex = -1;
};

class FormPeer final : public Peer<forms::FormPeer> {
 public:
  void SetClientSize(TExtent size) override { clientSize = size; }
  TExtent ClientSize() const override { return clientSize; }
  void SetColor(TColor newColor) override { color = newColor; }
  void SetTabOrder(const std::vector<forms::ControlPeer*>& order) override { tabOrder = order; }
  void SetReadingOrder(const std::vector<forms::ControlPeer*>& order) override { readingOrder = order; }
  void Show() override { visible = true; }
  void Close() override { visible = false; }
  bool Visible() const override { return visible; }
  void SetAcceptFiles(bool accept) override { acceptFiles = accept; }
  void SetShortCuts(const std::vector<TShortCut>& newShortCuts) override { shortCuts = newShortCuts; }
  void Announce(const UnicodeString& text) override { announced.push_back(text); }

  TExtent clientSize;
  std::vector<TShortCut> shortCuts;
  std::vector<UnicodeString> announced;
  bool acceptFiles = false;
  TColor color = 0;
  std::vector<forms::ControlPeer*> tabOrder;
  std::vector<forms::ControlPeer*> readingOrder;
  bool visible = false;
};

// Files saved through SavedFilePeer, by name: what Commit made of them. A file whose peer was
// destroyed before Commit never appears.
inline std::map<UnicodeString, std::string> savedFiles;

// Saving as the page does it, in the background: after Commit, Written says false `waits`
// times, then throws `failure` when there is one, else puts the file in savedFiles.
struct BackgroundSave {
  int waits = 0;
  UnicodeString failure;
};
inline BackgroundSave backgroundSave;

// What CommandLineArguments gives.
inline std::vector<UnicodeString> commandLineArguments;

// The application peer Application->Initialize created.
ApplicationPeer& Application();

}  // namespace fake
