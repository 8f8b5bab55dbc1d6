#pragma once
// The calculation's results written to and read back from the window's edit fields.

#include "calc/calculate.h"
#include "forms/edit.h"

class EditResultFields final : public ResultFields {
 public:
  EditResultFields(TEdit& coursework, TEdit& total) : coursework_(coursework), total_(total) {}

  void WriteCoursework(const UnicodeString& text) override { coursework_.SetText(text); }
  UnicodeString ReadCoursework() const override { return coursework_.Text(); }
  void WriteTotal(const UnicodeString& text) override { total_.SetText(text); }

 private:
  TEdit& coursework_;
  TEdit& total_;
};
