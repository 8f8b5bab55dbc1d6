#pragma once
// The score helper's window.

#include "forms/button.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/shortcut.h"
#include "messages/translate.h"
#include "ui/class_table_queue.h"

class TForm1 : public TForm {
 public:  // published: the form description TFORM1 binds these by name
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label2 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label5 = nullptr;
  TEdit* Edit4 = nullptr;
  void Button1Click(TObject* Sender);
  void FormDropFiles(TObject* Sender, const forms::DroppedFiles& Files);

 public:
  explicit TForm1(TComponent* Owner);

  static constexpr TShortCut kOpenShortCut = ShortCut('O', scCtrl);

 private:
  static const forms::PublishedMembers& Published();
  void OpenClassTables();
  void TakeCommandLine();
  void DescribeForScreenReaders();

  ClassTableQueue classTables_{*this};
  LanguageListener language_{[this] { DescribeForScreenReaders(); }};
  // Posted tasks reach the form only while it lives.
  std::shared_ptr<TForm1*> self_ = std::make_shared<TForm1*>(this);
};

extern TForm1* Form1;
