#include "forms/application.h"

#include "forms/application_title.h"
#include "forms/backend.h"
#include "forms/error_box_display.h"
#include "forms/event_handler.h"
#include "forms/form.h"
#include "runtime/error_text.h"
#include "runtime/fp_environment.h"

// Never deleted: the toolkit's own globals may be gone by the time static destructors run, so
// Run takes the forms and the toolkit down itself.
TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr), title_(forms::ApplicationTitleFromPath(forms::ExecutablePath())) {}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  if (peer_ != nullptr) return;
  SetFloatingPointEnvironment();
  peer_ = forms::CreateApplicationPeer(*this);
}

void TApplication::Run() {
  Initialize();
  if (mainForm_ != nullptr && !terminated_) {
    mainForm_->Show();
    if (!terminated_) peer_->Run();
  }
  DestroyForms();
  peer_.reset();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (peer_ != nullptr) peer_->Terminate();
}

void TApplication::HandleException(TObject* /*sender*/) {
  if (peer_ != nullptr) peer_->CancelMouseMode();
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(UnicodeString()));
  }
}

void TApplication::ShowException(const Exception& error) {
  Initialize();
  peer_->ShowErrorBox(title_, forms::ErrorBoxDisplayText(ErrorBoxText(error)));
}

void TApplication::Post(std::function<void()> task) {
  Initialize();
  peer_->Post([task = std::move(task)] { forms::CallEventHandler(nullptr, task); });
}

void TApplication::DestroyForms() {
  mainForm_ = nullptr;
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}
