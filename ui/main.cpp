#include "forms/application.h"
#include "ui/Unit1.h"

int main() {
  try {
    Application->Initialize();
    Application->CreateForm<TForm1>(&Form1);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(Exception(UnicodeString()));
  }
  return 0;
}
