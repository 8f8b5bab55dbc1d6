#include "ui/Unit1.h"

#include "calc/calculate.h"
#include "forms/application.h"
#include "forms/command_line.h"
#include "forms/open_dialog.h"
#include "messages/translate.h"
#include "ui/class_table_arguments.h"
#include "ui/edit_result_fields.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  LoadDescription("TFORM1", Published());
  // Set here, not in the description, so that the designed form stays as it was.
  OnDropFiles = [this](TObject* sender, const forms::DroppedFiles& files) { FormDropFiles(sender, files); };
  SetAcceptFiles(true);
  AddShortCut(kOpenShortCut, [this] { OpenClassTables(); });
  DescribeForScreenReaders();
  // Once the window shows, as if the files had been dropped on it.
  Application->Post([self = std::weak_ptr<TForm1*>(self_)] {
    if (const std::shared_ptr<TForm1*> form = self.lock()) (**form).TakeCommandLine();
  });
}

const forms::PublishedMembers& TForm1::Published() {
  using forms::Field;
  using forms::Method;
  static const forms::PublishedMembers members{
      "TForm1",
      {
          Field("Edit1", &TForm1::Edit1),
          Field("Button1", &TForm1::Button1),
          Field("Label1", &TForm1::Label1),
          Field("Edit2", &TForm1::Edit2),
          Field("Label2", &TForm1::Label2),
          Field("ComboBox1", &TForm1::ComboBox1),
          Field("Label3", &TForm1::Label3),
          Field("Label4", &TForm1::Label4),
          Field("Edit3", &TForm1::Edit3),
          Field("Label5", &TForm1::Label5),
          Field("Edit4", &TForm1::Edit4),
      },
      {
          Method("Button1Click", &TForm1::Button1Click),
      },
  };
  return members;
}

// Coursework goes to Edit2 and is read back from it for the total in Edit4. Errors are left to
// the application's error box. A screen reader hears the results where they were written.
void TForm1::Button1Click(TObject* /*Sender*/) {
  EditResultFields fields(*Edit2, *Edit4);
  Calculate(ComboBox1->ItemIndex(), Edit1->Text(), Edit3->Text(), fields);
  Announce(Label2->Caption() + u" " + Edit2->Text() + u", " + Label5->Caption() + u" " + Edit4->Text());
}

// Each dropped table in turn, with the form's ratio and target at the drop as its defaults; the
// fields themselves are left as they are and stay usable while the tables are computed.
void TForm1::FormDropFiles(TObject* /*Sender*/, const forms::DroppedFiles& Files) {
  classTables_.Add(Files, ComboBox1->ItemIndex(), Edit3->Text());
}

// The tables picked go where dropped ones go, with the form's ratio and target once they are
// picked (in the page, that is later than this returns).
void TForm1::OpenClassTables() {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter(Utf8ToUnicode(Translate("Class tables (*.csv;*.txt;*.tsv;*.xlsx;*.xls)")) +
                   u"|*.csv;*.txt;*.tsv;*.xlsx;*.xls|" + Utf8ToUnicode(Translate("All files (*.*)")) + u"|*.*");
  dialog.Execute([self = std::weak_ptr<TForm1*>(self_)](const forms::DroppedFiles& files) {
    if (const std::shared_ptr<TForm1*> form = self.lock()) (**form).FormDropFiles(*form, files);
  });
}

// In the user's language, again whenever it changes (a page's can).
void TForm1::DescribeForScreenReaders() {
  SetAccessibleDescription(
      Utf8ToUnicode(Translate("Ctrl+O opens a class table to compute; tables can also be dropped on the window.")));
  // The results stay editable, as designed; a reader says what they are.
  Edit2->SetAccessibleDescription(Utf8ToUnicode(Translate("Result: the coursework needed, filled in by 计算.")));
  Edit4->SetAccessibleDescription(Utf8ToUnicode(Translate("Result: the total this coursework gives, filled in by 计算.")));
}

// The program's files are the main form's: another window of the program does not open them again.
void TForm1::TakeCommandLine() {
  if (Application->MainForm() != this) return;
  std::vector<UnicodeString> arguments;
  for (int index = 1; index <= ParamCount(); ++index) arguments.push_back(ParamStr(index));
  const std::vector<UnicodeString> fileNames = ClassTableArguments(arguments);
  if (!fileNames.empty()) FormDropFiles(this, forms::FilesOnDisk(fileNames));
}
