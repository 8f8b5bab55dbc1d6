#include "tests/forms/fake_backend.h"

#include <cstdlib>
#include <memory>

#include "forms/application.h"
#include "forms/embedded_resources.h"
#include "forms/resource_text.h"
#include "runtime/exceptions.h"

namespace fake {
TExtent ApplicationPeer::MeasureText(const TFont& font, const UnicodeString& text) {
  const int size = std::abs(font.Height);
  return {static_cast<int>(text.size()) * size, size};
}

void ApplicationPeer::ExecuteOpenDialog(const forms::OpenDialogRequest& request,
                                        std::function<void(forms::DroppedFiles)> chosen) {
  openDialogRequests.push_back(request);
  if (!openDialogAnswer) return;
  const std::optional<std::vector<UnicodeString>> names = openDialogAnswer(request);
  if (names) chosen(forms::FilesOnDisk(*names));
}

void ApplicationPeer::ExecuteChoiceDialog(const forms::ChoiceRequest& request,
                                          std::function<void(std::optional<int>)> picked) {
  choiceRequests.push_back(request);
  const std::optional<int> index = choiceAnswer ? choiceAnswer(request) : std::nullopt;
  if (choiceAnswerLater) {
    Post([picked = std::move(picked), index] { picked(index); });
  } else {
    picked(index);
  }
}

bool ApplicationPeer::RunOnePosted() {
  if (posted.empty()) return false;
  const std::function<void()> task = std::move(posted.front());
  posted.pop_front();
  task();
  return true;
}

int ApplicationPeer::RunPosted() {
  int ran = 0;
  while (RunOnePosted()) ++ran;
  return ran;
}

namespace {

class SavedFilePeer final : public forms::SavedFilePeer {
 public:
  explicit SavedFilePeer(UnicodeString fileName) : fileName_(std::move(fileName)) {}
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Commit() override {
    committed_ = true;
    if (backgroundSave.waits == 0 && backgroundSave.failure.empty()) savedFiles[fileName_] = bytes_;
  }
  bool Written() override {
    if (!committed_) return true;
    if (backgroundSave.waits > 0) {
      --backgroundSave.waits;
      return false;
    }
    if (!backgroundSave.failure.empty()) throw Exception(backgroundSave.failure);
    savedFiles[fileName_] = bytes_;
    return true;
  }

 private:
  UnicodeString fileName_;
  std::string bytes_;
  bool committed_ = false;
};

}  // namespace

ApplicationPeer& Application() { return dynamic_cast<ApplicationPeer&>(*::Application->Peer()); }

}  // namespace fake

UnicodeString forms::ExecutablePath() { return u"/opt/tests/FormsTests.Fake.bin"; }
std::vector<UnicodeString> forms::CommandLineArguments() { return fake::commandLineArguments; }

std::unique_ptr<forms::ApplicationPeer> forms::CreateApplicationPeer(TApplication&) {
  return std::make_unique<fake::ApplicationPeer>();
}
std::unique_ptr<forms::FormPeer> forms::CreateFormPeer(TForm&) { return std::make_unique<fake::FormPeer>(); }
std::unique_ptr<forms::LabelPeer> forms::CreateLabelPeer(TLabel&, FormPeer&) {
  return std::make_unique<fake::LabelPeer>();
}
std::unique_ptr<forms::EditPeer> forms::CreateEditPeer(TEdit&, FormPeer&) { return std::make_unique<fake::EditPeer>(); }
std::unique_ptr<forms::ControlPeer> forms::CreateButtonPeer(TButton&, FormPeer&) {
  return std::make_unique<fake::Peer<forms::ControlPeer>>();
}
std::unique_ptr<forms::ComboBoxPeer> forms::CreateComboBoxPeer(TComboBox&, FormPeer&) {
  return std::make_unique<fake::ComboBoxPeer>();
}

std::string forms::LoadResourceText(std::string_view name) {
  const std::optional<std::string_view> bytes = FindEmbeddedResource(name);
  if (!bytes) throw Exception(Utf8ToUnicode("no resource " + std::string(name)));
  return std::string(*bytes);
}

std::unique_ptr<forms::SavedFilePeer> forms::CreateSavedFilePeer(const UnicodeString& fileName) {
  return std::make_unique<fake::SavedFilePeer>(fileName);
}
