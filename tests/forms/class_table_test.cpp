// A class table dropped on the real TForm1, through the form's drop event on the fake backend:
// the bytes saved must be scorecalc's for the same table with the form's ratio and target as
// --ratio and --target (tests/table/class_table_cases.h, which scorecalc's tests check too).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/dropped_file.h"
#include "forms/event_handler.h"
#include "runtime/error_text.h"
#include "tests/forms/fake_backend.h"
#include "tests/table/class_table_cases.h"
#include "table/table_job.h"
#include "ui/Unit1.h"
#include "ui/class_table_arguments.h"
#include "ui/class_table_queue.h"
#include "ui/scores_file_name.h"

namespace {

UnicodeString U(std::string_view utf8) { return Utf8ToUnicode(utf8); }

class ClassTableDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    form_ = new TForm1(Application);
    fake::ApplicationPeer& app = fake::Application();
    app.errorBoxes.clear();
    app.informationBoxes.clear();
    app.saveDialogRequests.clear();
    app.openDialogRequests.clear();
    app.choiceRequests.clear();
    app.choiceAnswer = nullptr;
    app.choiceAnswerLater = false;
    app.posted.clear();
    app.saveDialogAnswer = [](const forms::SaveDialogRequest& request) { return request.fileName; };
    fake::savedFiles.clear();
    fake::backgroundSave = {};
    folder_ = std::filesystem::temp_directory_path() / ("class-table-test-" + std::to_string(std::random_device()()));
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override {
    delete form_;
    fake::Application().RunPosted();  // tasks left behind by the form must not reach it
    fake::Application().saveDialogAnswer = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  UnicodeString WriteTable(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.u16string();
  }

  // As a backend reports a drop; the event loop then runs what it posted. How many tasks ran.
  int Drop(const forms::DroppedFiles& files) {
    forms::CallEventHandler(form_, [&] { form_->FilesDropped(files); });
    return fake::Application().RunPosted();
  }
  // Files on disk, as a desktop drop names them.
  int Drop(const std::vector<UnicodeString>& fileNames) { return Drop(forms::FilesOnDisk(fileNames)); }

  // The form's fields, to see that a table leaves them alone.
  std::vector<UnicodeString> Fields() const {
    return {form_->Edit1->Text(), form_->Edit2->Text(), form_->Edit3->Text(), form_->Edit4->Text(),
            form_->ComboBox1->Text()};
  }

  void FillFields(int ratioIndex, const UnicodeString& target) {
    form_->Edit1->SetText(u"41");
    form_->Edit2->SetText(u"coursework");
    form_->Edit3->SetText(target);
    form_->Edit4->SetText(u"total");
    form_->ComboBox1->SetItemIndex(ratioIndex);
  }

  TForm1* form_ = nullptr;
  std::filesystem::path folder_;
};

TEST_F(ClassTableDrop, TheWindowTakesDropsWithoutChangingItsDesign) {
  EXPECT_TRUE(form_->AcceptFiles());
  EXPECT_TRUE(dynamic_cast<fake::FormPeer&>(*form_->Peer()).acceptFiles);
  EXPECT_EQ(form_->ClientSize(), (TExtent{362, 185}));
  EXPECT_EQ(form_->ControlCount(), 11);
}

TEST_F(ClassTableDrop, SavesScorecalcsBytesWithTheFormsRatioAndTarget) {
  for (const ClassTableCase& c : kClassTableCases) {
    SCOPED_TRACE(c.name);
    fake::Application().informationBoxes.clear();
    FillFields(c.ratioIndex, c.target ? U(*c.target) : u"");
    const std::vector<UnicodeString> before = Fields();
    const UnicodeString table = WriteTable(std::string(c.name) + ".csv", c.input);

    Drop({table});

    const UnicodeString proposed = ScoresFileName(table, u"csv");
    ASSERT_FALSE(fake::Application().saveDialogRequests.empty());
    EXPECT_EQ(fake::Application().saveDialogRequests.back().fileName, proposed);
    EXPECT_EQ(fake::savedFiles[proposed], c.output);
    EXPECT_EQ(fake::Application().errorBoxes.size(), 0u);
    EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);
    EXPECT_EQ(Fields(), before);
  }
}

TEST_F(ClassTableDrop, SummaryCountsRowsAndRowsWithAnError) {
  FillFields(1, u"");
  const UnicodeString table = WriteTable("class.csv", kClassTableCases[0].input);
  Drop({table});
  ASSERT_EQ(fake::Application().informationBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().informationBoxes[0].caption, Application->Title());
  EXPECT_EQ(fake::Application().informationBoxes[0].text,
            u"2 rows computed, 1 with an error, saved to '" + ScoresFileName(table, u"csv") + u"'.");
}

TEST_F(ClassTableDrop, UnusableTableGivesScorecalcsReasonAndWritesNothing) {
  for (const UnusableTableCase& c : kUnusableTableCases) {
    if (std::string_view(c.name) == "NoExamColumn") continue;  // the window asks (ExamColumnChooser)
    SCOPED_TRACE(c.name);
    fake::Application().errorBoxes.clear();
    FillFields(1, u"60");
    const std::vector<UnicodeString> before = Fields();
    const UnicodeString table = WriteTable(std::string(c.name) + ".csv", c.input);

    Drop({table});

    ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
    EXPECT_EQ(fake::Application().errorBoxes[0].text, ErrorBoxText(Exception(u"'" + table + u"': " + U(c.reason))));
    EXPECT_TRUE(fake::Application().saveDialogRequests.empty());
    EXPECT_TRUE(fake::Application().informationBoxes.empty());
    EXPECT_TRUE(fake::savedFiles.empty());
    EXPECT_EQ(Fields(), before);
  }
}

TEST_F(ClassTableDrop, MissingFileIsReportedAndNothingAsked) {
  const UnicodeString missing = (folder_ / "gone.csv").u16string();
  Drop({missing});
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text.rfind(u"cannot read '" + missing + u"': ", 0), 0u);
  EXPECT_TRUE(fake::Application().saveDialogRequests.empty());
}

TEST_F(ClassTableDrop, CancelledDialogWritesNothingAndSaysNothing) {
  fake::Application().saveDialogAnswer = nullptr;
  Drop({WriteTable("class.csv", kClassTableCases[0].input)});
  EXPECT_EQ(fake::Application().saveDialogRequests.size(), 1u);
  EXPECT_TRUE(fake::savedFiles.empty());
  EXPECT_TRUE(fake::Application().informationBoxes.empty());
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
}

TEST_F(ClassTableDrop, TheNameChosenInTheDialogIsWhereItGoes) {
  fake::Application().saveDialogAnswer = [](const forms::SaveDialogRequest&) { return UnicodeString(u"/elsewhere/x.csv"); };
  Drop({WriteTable("class.csv", kClassTableCases[0].input)});
  EXPECT_EQ(fake::savedFiles.size(), 1u);
  EXPECT_EQ(fake::savedFiles[u"/elsewhere/x.csv"], kClassTableCases[0].output);
}

TEST_F(ClassTableDrop, SeveralFilesAreComputedInTurn) {
  FillFields(1, u"60");
  const UnicodeString a = WriteTable("a.csv", "exam\n50\n");
  const UnicodeString b = WriteTable("b.csv", "exam\n70\n");
  Drop({a, b});
  EXPECT_EQ(fake::savedFiles[ScoresFileName(a, u"csv")], "exam,coursework,total,error\n50,83,59.90,\n");
  EXPECT_EQ(fake::savedFiles.count(ScoresFileName(b, u"csv")), 1u);
  EXPECT_EQ(fake::Application().informationBoxes.size(), 2u);
}

TEST_F(ClassTableDrop, NoHandlerWhenDropsAreOff) {
  form_->SetAcceptFiles(false);
  EXPECT_FALSE(dynamic_cast<fake::FormPeer&>(*form_->Peer()).acceptFiles);
  Drop({WriteTable("class.csv", kClassTableCases[0].input)});
  EXPECT_TRUE(fake::Application().saveDialogRequests.empty());
}

// A long table, with a row that fails now and then.
std::string LongTable(int rows) {
  std::string table = "name,exam\r\n";
  for (int row = 0; row < rows; ++row) {
    table += "s" + std::to_string(row) + "," + (row % 97 == 0 ? std::string("x") : std::to_string(row % 101)) + "\r\n";
  }
  return table;
}

std::string ScorecalcBytes(std::string_view table, int ratioIndex, std::optional<std::string> target) {
  std::string bytes;
  TableOptions options;
  options.target = std::move(target);
  options.ratioIndex = ratioIndex;
  ScoreTable(std::string(table), options, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

// The save dialog proposes the table's own kind of file: a tab-separated table comes back as text.
TEST_F(ClassTableDrop, TheSaveDialogProposesTheTablesKindOfFile) {
  FillFields(1, u"60");
  const std::pair<std::string, std::u16string> cases[] = {
      {"exam,name\n50,a\n", u"CSV (*.csv)|*.csv|All files (*.*)|*.*"},
      {"exam\tname\n50\ta\n", u"Text (*.txt)|*.txt|All files (*.*)|*.*"},
  };
  for (const auto& [input, filter] : cases) {
    fake::Application().saveDialogRequests.clear();
    const UnicodeString table = WriteTable("class.tsv", input);
    Drop({table});
    ASSERT_EQ(fake::Application().saveDialogRequests.size(), 1u);
    EXPECT_EQ(fake::Application().saveDialogRequests[0].filter, filter);
    const UnicodeString extension = filter.substr(filter.find(u"*.") + 2, 3);
    EXPECT_EQ(fake::Application().saveDialogRequests[0].fileName, ScoresFileName(table, extension));
    EXPECT_EQ(fake::savedFiles[ScoresFileName(table, extension)], ScorecalcBytes(input, 1, "60"));
  }
}

// The page's dropped files hold the bytes it read in, having no place on disk.
TEST_F(ClassTableDrop, BytesKeptForADropAreTakenInsteadOfAFile) {
  FillFields(1, u"60");
  const std::shared_ptr<forms::DroppedFile> kept = forms::FileReadIn(u"kept.csv", "exam\n50\n", "");
  Drop(forms::DroppedFiles{kept});
  EXPECT_EQ(fake::savedFiles[ScoresFileName(u"kept.csv", u"csv")], ScorecalcBytes("exam\n50\n", 1, "60"));
  EXPECT_EQ(kept->Read().text, "");  // handed over once

  Drop(forms::DroppedFiles{forms::FileReadIn(u"unread.csv", "", "The requested file could not be read.")});
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text,
            ErrorBoxText(Exception(u"cannot read 'unread.csv': The requested file could not be read.")));
  EXPECT_EQ(fake::savedFiles.count(ScoresFileName(u"unread.csv", u"csv")), 0u);
}

// The summary comes only once the file is in place; a save that fails in the background is an
// error, never a summary.
TEST_F(ClassTableDrop, ABackgroundSaveIsWaitedForAndItsFailureReported) {
  const UnicodeString table = WriteTable("class.csv", kClassTableCases[0].input);
  fake::backgroundSave.waits = 3;
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({table})); });
  while (fake::Application().RunOnePosted()) {
    if (!fake::Application().informationBoxes.empty()) {
      EXPECT_EQ(fake::savedFiles.count(ScoresFileName(table, u"csv")), 1u);
    }
  }
  EXPECT_EQ(fake::backgroundSave.waits, 0);
  EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);

  fake::savedFiles.clear();
  fake::Application().informationBoxes.clear();
  fake::backgroundSave = {2, u"Cannot save 'class-scores.csv': The disk is full."};
  Drop({table});
  ASSERT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::Application().errorBoxes[0].text, ErrorBoxText(Exception(fake::backgroundSave.failure)));
  EXPECT_TRUE(fake::Application().informationBoxes.empty());
  EXPECT_TRUE(fake::savedFiles.empty());
}

TEST_F(ClassTableDrop, LongTableIsComputedInSlicesFromTheLoopWithTheSameBytes) {
  FillFields(2, u"70");
  const std::string input = LongTable(3 * static_cast<int>(kClassTableSliceRecords));
  const UnicodeString table = WriteTable("long.csv", input);

  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({table})); });
  // The drop itself only posts: the window is free as soon as the event returns.
  EXPECT_TRUE(fake::Application().saveDialogRequests.empty());
  EXPECT_EQ(fake::Application().posted.size(), 1u);
  const int tasks = fake::Application().RunPosted();

  // The check, then 6000 records computed 2000 a slice: each slice its own task.
  EXPECT_GE(tasks, 4);
  EXPECT_EQ(fake::savedFiles[ScoresFileName(table, u"csv")], ScorecalcBytes(input, 2, "70"));
  EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
}

TEST_F(ClassTableDrop, ADropWhileATableRunsWaitsItsTurnWithItsOwnDefaults) {
  FillFields(1, u"60");
  const UnicodeString first = WriteTable("first.csv", LongTable(2 * static_cast<int>(kClassTableSliceRecords)));
  const UnicodeString second = WriteTable("second.csv", "exam\n50\n");
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({first})); });
  // Start the first table and compute one slice of it.
  for (int task = 0; task < 2; ++task) fake::Application().RunOnePosted();
  ASSERT_FALSE(fake::savedFiles.count(ScoresFileName(first, u"csv")));
  FillFields(0, u"65");
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({second})); });
  // The fields stay usable meanwhile: the window's own calculation still works.
  form_->Edit1->SetText(u"50");
  forms::CallEventHandler(form_, [&] { form_->Button1->Click(); });
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
  EXPECT_NE(form_->Edit2->Text(), u"coursework");

  fake::Application().RunPosted();
  ASSERT_EQ(fake::Application().saveDialogRequests.size(), 2u);
  EXPECT_EQ(fake::Application().saveDialogRequests[1].fileName, ScoresFileName(second, u"csv"));
  EXPECT_EQ(fake::savedFiles[ScoresFileName(second, u"csv")], ScorecalcBytes("exam\n50\n", 0, "65"));
  EXPECT_EQ(fake::Application().informationBoxes.size(), 2u);
}

// A table waiting its turn is read only then, so that one table at a time is in memory: what
// is saved is the file as it is when its turn comes.
TEST_F(ClassTableDrop, AWaitingTableIsReadWhenItsTurnComes) {
  FillFields(1, u"60");
  const UnicodeString first = WriteTable("first.csv", LongTable(2 * static_cast<int>(kClassTableSliceRecords)));
  const UnicodeString second = WriteTable("second.csv", "exam\n50\n");
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({first, second})); });
  fake::Application().RunOnePosted();  // the first table is read and checked
  WriteTable("second.csv", "exam\n70\n");
  fake::Application().RunPosted();
  EXPECT_EQ(fake::savedFiles[ScoresFileName(second, u"csv")], ScorecalcBytes("exam\n70\n", 1, "60"));
}

TEST_F(ClassTableDrop, AnUnusableTableInADropLetsTheNextOneThrough) {
  const UnicodeString bad = WriteTable("bad.csv", "exam\n\"50\n");
  const UnicodeString good = WriteTable("good.csv", kClassTableCases[0].input);
  Drop({bad, good});
  EXPECT_EQ(fake::Application().errorBoxes.size(), 1u);
  EXPECT_EQ(fake::savedFiles.count(ScoresFileName(good, u"csv")), 1u);
  EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);
}

TEST_F(ClassTableDrop, AFormClosedMidwayWritesNothing) {
  const UnicodeString table = WriteTable("long.csv", LongTable(2 * static_cast<int>(kClassTableSliceRecords)));
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({table})); });
  for (int task = 0; task < 2; ++task) fake::Application().RunOnePosted();
  delete form_;
  form_ = nullptr;
  fake::Application().RunPosted();
  EXPECT_TRUE(fake::savedFiles.empty());
  form_ = new TForm1(Application);
}

// Progress shows in the caption only once a table has taken a second, and goes at the end.
TEST_F(ClassTableDrop, ProgressShowsInTheCaptionAfterASecond) {
  std::chrono::steady_clock::time_point clock{};
  ClassTableQueue queue(*form_, [&clock] { return clock; });
  const UnicodeString caption = form_->Caption();
  const UnicodeString table = WriteTable("long.csv", LongTable(3 * static_cast<int>(kClassTableSliceRecords)));
  queue.Add(forms::FilesOnDisk({table}), 1, u"");
  std::vector<UnicodeString> captions;
  int tasks = 0;
  while (fake::Application().RunOnePosted()) {
    if (++tasks == 3) clock += std::chrono::milliseconds(1500);
    captions.push_back(form_->Caption());
  }
  EXPECT_EQ(captions[1], caption);  // the first slice, within the second
  const auto progress = std::find_if(captions.begin(), captions.end(), [&caption](const UnicodeString& shown) {
    return shown != caption && shown.rfind(caption + u" ", 0) == 0 && shown.back() == u'%';
  });
  EXPECT_NE(progress, captions.end());
  EXPECT_EQ(captions.back(), caption);
  EXPECT_FALSE(queue.Busy());
  EXPECT_EQ(fake::savedFiles.size(), 1u);
}

// Where rows are slow, a slice ends on time rather than after its rows: the check too runs a
// slice per task, and the save dialog comes only once it is over. The clock moves 1 ms each
// time it is read, so that reading it is what takes time.
TEST_F(ClassTableDrop, SlicesEndOnTimeAndTheCheckComesBeforeTheDialogInSeveral) {
  std::chrono::steady_clock::time_point clock{};
  ClassTableQueue queue(*form_, [&clock] { return clock += std::chrono::milliseconds(1); });
  const std::string input = LongTable(2 * static_cast<int>(kClassTableSliceRecords));
  const UnicodeString table = WriteTable("long.csv", input);
  int tasks = 0;
  int tasksBeforeDialog = -1;
  fake::Application().saveDialogAnswer = [&](const forms::SaveDialogRequest& request) {
    tasksBeforeDialog = tasks;
    return request.fileName;
  };
  queue.Add(forms::FilesOnDisk({table}), 1, u"70");
  std::chrono::milliseconds longest{};
  for (;;) {
    const auto before = clock;
    if (!fake::Application().RunOnePosted()) break;
    ++tasks;
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(clock - before));
  }
  // 4000 rows, 16 between two readings of the clock: a slice of 25 ms reads some 400 rows.
  EXPECT_GE(tasksBeforeDialog, 5);
  EXPECT_GE(tasks, 2 * tasksBeforeDialog);
  EXPECT_LE(longest, ClassTableQueue::kSliceTime + std::chrono::milliseconds(3));
  EXPECT_EQ(fake::savedFiles[ScoresFileName(table, u"csv")], ScorecalcBytes(input, 1, "70"));
  EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);
}

TEST_F(ClassTableDrop, CtrlOOpensTablesThatGoWhereDroppedOnesGo) {
  const auto& peer = dynamic_cast<fake::FormPeer&>(*form_->Peer());
  EXPECT_EQ(peer.shortCuts, std::vector<TShortCut>{ShortCut('O', scCtrl)});
  EXPECT_EQ(peer.accessibleDescription,
            u"Ctrl+O opens a class table to compute; tables can also be dropped on the window.");

  FillFields(1, u"60");
  const UnicodeString a = WriteTable("a.csv", "exam\n50\n");
  const UnicodeString b = WriteTable("b.csv", "exam\n70\n");
  fake::Application().openDialogAnswer = [&](const forms::OpenDialogRequest&) {
    return std::vector<UnicodeString>{a, b};
  };
  forms::CallEventHandler(form_, [&] { form_->ShortCutPressed(ShortCut('O', scCtrl)); });
  FillFields(0, u"65");  // too late: the tables took the fields as they were when picked
  fake::Application().RunPosted();

  ASSERT_EQ(fake::Application().openDialogRequests.size(), 1u);
  EXPECT_EQ(fake::Application().openDialogRequests[0].filter,
            u"Class tables (*.csv;*.txt;*.tsv;*.xlsx;*.xls)|*.csv;*.txt;*.tsv;*.xlsx;*.xls|All files (*.*)|*.*");
  EXPECT_EQ(fake::savedFiles[ScoresFileName(a, u"csv")], ScorecalcBytes("exam\n50\n", 1, "60"));
  EXPECT_EQ(fake::savedFiles[ScoresFileName(b, u"csv")], ScorecalcBytes("exam\n70\n", 1, "60"));
  EXPECT_EQ(fake::Application().informationBoxes.size(), 2u);

  // Cancelled: nothing asked, nothing said.
  fake::Application().openDialogAnswer = nullptr;
  forms::CallEventHandler(form_, [&] { form_->ShortCutPressed(ShortCut('O', scCtrl)); });
  fake::Application().RunPosted();
  EXPECT_EQ(fake::Application().saveDialogRequests.size(), 2u);
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
}

// The main form takes the files named on the command line once the event loop runs, as if they
// had been dropped; another form of the program (the fixture's) leaves them alone.
TEST_F(ClassTableDrop, TheMainFormTakesTheCommandLinesTablesOnceItShows) {
  FillFields(1, u"60");
  const UnicodeString a = WriteTable("a.csv", "exam\n50\n");
  const UnicodeString b = WriteTable("b.csv", "exam\n70\n");
  fake::commandLineArguments = {a, u"--an-option", b};
  TForm1* mainForm = nullptr;
  Application->CreateForm<TForm1>(&mainForm);
  mainForm->Edit3->SetText(u"65");
  mainForm->ComboBox1->SetItemIndex(0);
  EXPECT_TRUE(fake::Application().saveDialogRequests.empty());  // not before the loop runs
  fake::Application().RunPosted();
  fake::commandLineArguments.clear();

  const size_t saveDialogs = fake::Application().saveDialogRequests.size();
  // The tests share one process where Windows runs them: no main form may outlive this one.
  delete mainForm;
  EXPECT_EQ(Application->MainForm(), nullptr);
  ASSERT_EQ(saveDialogs, 2u);
  EXPECT_EQ(fake::savedFiles[ScoresFileName(a, u"csv")], ScorecalcBytes("exam\n50\n", 0, "65"));
  EXPECT_EQ(fake::savedFiles[ScoresFileName(b, u"csv")], ScorecalcBytes("exam\n70\n", 0, "65"));
  EXPECT_TRUE(fake::Application().errorBoxes.empty());
}

// A table without a column known as the exam's: the user picks one from the header's names and
// the table is computed with it, as scorecalc --table --exam-column computes it; cancelled,
// nothing is written or said. The answer may come at once (desktop) or from the loop (page).
TEST_F(ClassTableDrop, ExamColumnChooserPickedOrCancelled) {
  const std::string input = "name,score,note\nBob,50,x\nAmy,abc,y\n";
  struct Case {
    const char* name;
    std::optional<int> answer;
    bool later;
  };
  const Case cases[] = {{"picked", 1, false}, {"picked later", 1, true}, {"cancelled", std::nullopt, false},
                        {"cancelled later", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::Application().choiceRequests.clear();
    fake::Application().saveDialogRequests.clear();
    fake::Application().informationBoxes.clear();
    fake::savedFiles.clear();
    fake::Application().choiceAnswer = [&c](const forms::ChoiceRequest&) { return c.answer; };
    fake::Application().choiceAnswerLater = c.later;
    FillFields(1, u"60");
    const UnicodeString table = WriteTable("names.csv", input);
    const UnicodeString next = WriteTable("next.csv", "exam\n70\n");

    Drop({table, next});

    ASSERT_EQ(fake::Application().choiceRequests.size(), 1u);
    EXPECT_EQ(fake::Application().choiceRequests[0].caption, Application->Title());
    EXPECT_EQ(fake::Application().choiceRequests[0].prompt, u"Which column holds the exam score?");
    EXPECT_EQ(fake::Application().choiceRequests[0].items, (std::vector<UnicodeString>{u"name", u"score", u"note"}));
    EXPECT_TRUE(fake::Application().errorBoxes.empty());
    EXPECT_EQ(fake::savedFiles.count(ScoresFileName(next, u"csv")), 1u);  // the next table follows either way
    if (c.answer) {
      TableOptions options;
      options.target = "60";
      options.ratioIndex = 1;
      options.examColumn = "score";
      std::string expected;
      ScoreTable(input, options, [&expected](std::string_view piece) { expected += piece; });
      EXPECT_EQ(fake::savedFiles[ScoresFileName(table, u"csv")], expected);
      EXPECT_NE(expected.find("Bob,50,x,83,59.90,"), std::string::npos);
      EXPECT_EQ(fake::Application().informationBoxes.size(), 2u);
    } else {
      EXPECT_EQ(fake::savedFiles.count(ScoresFileName(table, u"csv")), 0u);
      EXPECT_EQ(fake::Application().saveDialogRequests.size(), 1u);  // the next table's only
      EXPECT_EQ(fake::Application().informationBoxes.size(), 1u);
    }
  }
  fake::Application().choiceAnswer = nullptr;
  fake::Application().choiceAnswerLater = false;
}

// While the answer is awaited, tables dropped meanwhile wait their turn; a form closed before the
// answer comes takes the table with it.
TEST_F(ClassTableDrop, TheQueueWaitsForTheExamColumnAnswer) {
  fake::Application().choiceAnswer = [](const forms::ChoiceRequest&) { return 0; };
  fake::Application().choiceAnswerLater = true;
  const UnicodeString table = WriteTable("names.csv", "score\n50\n");  // "score" is no known name
  const UnicodeString next = WriteTable("next.csv", "exam\n70\n");
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({table})); });
  fake::Application().RunOnePosted();  // the table is checked: the question is out
  ASSERT_EQ(fake::Application().choiceRequests.size(), 1u);
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({next})); });
  EXPECT_TRUE(fake::Application().saveDialogRequests.empty());
  fake::Application().RunPosted();
  ASSERT_EQ(fake::Application().saveDialogRequests.size(), 2u);
  EXPECT_EQ(fake::Application().saveDialogRequests[0].fileName, ScoresFileName(table, u"csv"));
  EXPECT_EQ(fake::savedFiles.size(), 2u);

  fake::savedFiles.clear();
  forms::CallEventHandler(form_, [&] { form_->FilesDropped(forms::FilesOnDisk({table})); });
  fake::Application().RunOnePosted();
  delete form_;
  form_ = nullptr;
  fake::Application().RunPosted();  // the answer finds no queue
  EXPECT_TRUE(fake::savedFiles.empty());
  form_ = new TForm1(Application);
  fake::Application().choiceAnswer = nullptr;
  fake::Application().choiceAnswerLater = false;
}

TEST(ClassTableArguments, FilesAreTheArgumentsThatAreNoOptions) {
  const std::pair<std::vector<UnicodeString>, std::vector<UnicodeString>> cases[] = {
      {{}, {}},
      {{u"a.csv", u"/t/b.csv"}, {u"a.csv", u"/t/b.csv"}},
      {{u"--help", u"a.csv", u"-", u"-x.csv"}, {u"a.csv", u"-", u"-x.csv"}},
      {{u"a.csv", u"--", u"--b.csv", u"--"}, {u"a.csv", u"--b.csv", u"--"}},
  };
  for (const auto& [arguments, files] : cases) EXPECT_EQ(ClassTableArguments(arguments), files);
}

TEST(ScoresFileName, BesideTheTableWithoutItsLastExtension) {
  const std::pair<UnicodeString, UnicodeString> cases[] = {
      {u"/home/t/class 3.csv", u"/home/t/class 3-scores.csv"},
      {u"/home/t/class.tar.csv", u"/home/t/class.tar-scores.csv"},
      {u"/home/t.d/class", u"/home/t.d/class-scores.csv"},
      {u"/home/t/.csv", u"/home/t/.csv-scores.csv"},
      {u"班级.csv", u"班级-scores.csv"},
  };
  for (const auto& [table, scores] : cases) EXPECT_EQ(ScoresFileName(table, u"csv"), scores);
  EXPECT_EQ(ScoresFileName(u"/home/t/class 3.csv", u"txt"), u"/home/t/class 3-scores.txt");

  // A workbook's result is an .xlsx: an .xls's is told from that of the .xlsx of the same name.
  const std::pair<UnicodeString, UnicodeString> workbooks[] = {
      {u"/home/t/三年级二班.xls", u"/home/t/三年级二班-scores (xls).xlsx"},
      {u"/home/t/三年级二班.xlsx", u"/home/t/三年级二班-scores.xlsx"},
      {u"/home/t/三年级二班.XLSX", u"/home/t/三年级二班-scores.xlsx"},
      {u"/home/t/三年级二班.XLS", u"/home/t/三年级二班-scores (XLS).xlsx"},
      {u"/home/t.d/三年级二班", u"/home/t.d/三年级二班-scores.xlsx"},
  };
  for (const auto& [table, scores] : workbooks) EXPECT_EQ(ScoresFileName(table, u"xlsx"), scores);
}

}  // namespace
