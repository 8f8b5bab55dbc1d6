#pragma once
// The program's application object: starts the toolkit, owns the forms, runs the event loop and
// shows the errors no event handler dealt with.

#include <functional>
#include <memory>

#include "forms/component.h"
#include "runtime/exceptions.h"

class TForm;
namespace forms {
class ApplicationPeer;
}

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Sets up the floating-point environment and the toolkit; does nothing while they are up.
  void Initialize();

  // Creates a form owned by the application and stores it in *reference; the first form
  // created becomes the main form. On an exception *reference is left alone.
  template <class Form, class Reference>
  void CreateForm(Reference** reference) {
    Initialize();
    Form* form = new Form(this);
    *reference = form;
    if (mainForm_ == nullptr) mainForm_ = form;
  }

  // Shows the main form and handles events until it closes, then destroys the forms.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // To be called from a catch block: shows the exception being handled, unless it is EAbort.
  // Whatever is not an Exception is shown as an Exception with an empty message.
  void HandleException(TObject* sender);
  // A modal error box with ErrorBoxText(error), the title as its caption and an OK button.
  void ShowException(const Exception& error);

  // Runs `task` later from the event loop, as an event handler: what escapes it goes to the
  // error box. Lets long work return to the loop between its slices.
  void Post(std::function<void()> task);

  // The executable's name by ApplicationTitleFromPath until the program sets another.
  const UnicodeString& Title() const { return title_; }
  void SetTitle(UnicodeString title) { title_ = std::move(title); }
  TForm* MainForm() const { return mainForm_; }
  // For forms: a main form deleted before Run ends is no longer the main form.
  void FormDestroyed(const TForm& form) {
    if (mainForm_ == &form) mainForm_ = nullptr;
  }

  forms::ApplicationPeer* Peer() const { return peer_.get(); }

 private:
  void DestroyForms();

  UnicodeString title_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::unique_ptr<forms::ApplicationPeer> peer_;
};

// The one application object. It lives until the process ends.
extern TApplication* Application;
