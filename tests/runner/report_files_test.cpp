// The reports written to files: never over an input or each other, whole when written over an
// older one, with the old file's permissions or the umask's.
#include "checks.h"
#include "class_reports.h"
#include "run_main.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

using runnertest::Submission;

class RunnerReportFiles : public runnertest::TempDir {
protected:
    // Binary mode keeps the CSV's \r\n as written. A file that cannot be opened reads as an empty
    // string.
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static unsigned ModeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // st_mode also holds the file's type: a regular file with 0640 reads 0100640, and the mask
        // leaves 0640.
        return st.st_mode & 07777;
    }
};

constexpr const char* kNothingWritten = ": ни один отчёт не записан\n";

// Each case names a report that would destroy an input or the other report. The refusal must come
// before grading, so standard output stays empty and the inputs are read back afterwards to show
// them unchanged.
TEST_F(RunnerReportFiles, AReportNamingAnInputOrTheOtherReportIsRefusedBeforeAnythingIsWritten) {
    const std::string work = Submission(7) + "check A = 7\n";
    const std::string a = Write("sub/a.mpw", work);
    Write("sub/b.mpw", work);
    const std::string checks = Write("my.checks", "A = 7\n");
    const std::string task = Write("task.mpw", work);
    const std::string list = Write("list.txt", a + "\n");
    const std::string nulList = Write("list0", a + std::string(1, '\0'));
    // A second name for the same file, which no comparison of paths would reveal; it takes the
    // file's identity on disk.
    ASSERT_EQ(::link(a.c_str(), Path("linked.csv").c_str()), 0);
    // In the first two cases "same" does not exist yet, so there is no file to identify and the
    // two spellings have to be resolved to one path. That needs the folder sub, which the files
    // written above bring into being.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string reason; // what standard error says after "microprogram-run: "
    } const cases[] = {
        {"both reports to one file",
         {"--junit", Path("same"), "--csv", Path("same"), a},
         "отчёт --csv «" + Path("same") + "» — тот же файл, что и отчёт --junit"},
        {"both to one file spelt two ways",
         {"--junit", Path("same"), "--csv", Path("sub/../same"), a},
         "отчёт --csv «" + Path("sub/../same") + "» — тот же файл, что и отчёт --junit"},
        {"the CSV over a submission of a folder",
         {"--csv", Path("sub/a.mpw"), Path("sub/")},
         "отчёт --csv «" + Path("sub/a.mpw") + "» заменил бы входной файл «" + a + "»"},
        {"the JUnit over the hidden checks",
         {"--checks", checks, "--junit", checks, a},
         "отчёт --junit «" + checks + "» заменил бы входной файл «" + checks + "»"},
        {"a report over the task",
         {"--task", task, "--csv", task, a},
         "отчёт --csv «" + task + "» заменил бы входной файл «" + task + "»"},
        {"a report over a list",
         {"--files-from", list, "--junit", list},
         "отчёт --junit «" + list + "» заменил бы входной файл «" + list + "»"},
        {"a report over a NUL list",
         {"--files-from0", nulList, "--csv", nulList},
         "отчёт --csv «" + nulList + "» заменил бы входной файл «" + nulList + "»"},
        {"a report over a hard link to a submission",
         {"--csv", Path("linked.csv"), a},
         "отчёт --csv «" + Path("linked.csv") + "» заменил бы входной файл «" + a + "»"},
    };
    for (const Case& c : cases) {
        const runnertest::Printed p = runnertest::Run(c.args);
        EXPECT_EQ(p.status, 2) << c.name;
        EXPECT_EQ(p.out, "") << c.name;
        EXPECT_EQ(p.err, "microprogram-run: " + c.reason + kNothingWritten) << c.name;
        // The refusal covers both reports: the first one must not be left behind because the clash
        // was found at the second.
        EXPECT_FALSE(fs::exists(Path("same"))) << c.name;
    }
    // This also answers for linked.csv, since the hard link shares the contents of a.
    EXPECT_EQ(Read(a), work);
    EXPECT_EQ(Read(checks), "A = 7\n");
    EXPECT_EQ(Read(task), work);
    // Two reports may both go to a device.
    EXPECT_EQ(runnertest::Run({"--junit", "/dev/null", "--csv", "/dev/null", a}).status, 0);
}

TEST_F(RunnerReportFiles, AReportWrittenOverALongerOneIsWholeAndKeepsItsMode) {
    const std::string a = Write("a.mpw", Submission(7) + "check A = 7\n");
    // 10001 bytes, far longer than the new report: if it were written over the start without
    // cutting the rest, a tail of x would remain. The mode 0640 set next differs from the 0644 a
    // new file has under the common umask 0022, so losing it shows.
    const std::string csv = Write("old.csv", std::string(10000, 'x') + "\n");
    ::chmod(csv.c_str(), 0640);
    ASSERT_EQ(runnertest::Run({"--csv", csv, a}).status, 0);
    // The work stopped after 2 steps with 1 check passed and none failed; the empty field is the
    // error, and the last column is the value found for A.
    EXPECT_EQ(Read(csv),
              "file,outcome,steps,passed,failed,error,A\r\n" + a + ",stopped,2,1,0,,7\r\n");
    EXPECT_EQ(ModeOf(csv), 0640u);

    // A new report: as the umask has it.
    for (const auto& [mask, mode] : {std::pair{0027u, 0640u}, {0077u, 0600u}, {0022u, 0644u}}) {
        // A new file gets 0666 less the mask's bits: 0666 without 0027 is 0640, without 0077 is
        // 0600, without 0022 is 0644. The umask belongs to the whole process, so it is put back
        // right after the run.
        const mode_t was = ::umask(mask);
        // The mask is printed in decimal, giving new-23.xml, new-63.xml and new-18.xml. The names
        // must differ, or the second round would meet an old file and keep its mode.
        const std::string fresh = Path("new-" + std::to_string(mask) + ".xml");
        EXPECT_EQ(runnertest::Run({"--junit", fresh, a}).status, 0);
        ::umask(was);
        EXPECT_EQ(ModeOf(fresh), mode) << "umask " << mask;
    }
}

// Standard output already carries the report on the works, and a second report there would be
// mixed into it. The message names the option at fault, so both are tried.
TEST_F(RunnerReportFiles, AReportToStandardOutputByDashIsRefused) {
    const std::string a = Write("a.mpw", Submission(7) + "check A = 7\n");
    for (const char* option : {"--junit", "--csv"}) {
        const runnertest::Printed p = runnertest::Run({option, "-", a});
        EXPECT_EQ(p.status, 2) << option;
        EXPECT_EQ(p.err, "microprogram-run: у параметра «" + std::string(option) +
                             "» имя «-» не принимается: стандартный вывод занят отчётом о "
                             "работах; назовите файл\n");
        EXPECT_FALSE(fs::exists(Path("-")));
    }
}

} // namespace

namespace {

// What a reader of the reports sees of hostile names and texts.
TEST(RunnerReportTexts, XmlHoldsNoForbiddenCharacterAndNoCsvCellIsAFormula) {
    // One name goes into both reports, because their rules differ after the shared escaping:
    // markup becomes entities in XML, while the CSV quotes the cell and doubles its quotes. A cell
    // beginning with =, +, - or @ gets an apostrophe, so a spreadsheet takes it as text. The
    // surrogate is escaped byte by byte, as its three bytes are not valid UTF-8; U+0085 is valid
    // and is escaped as one character.
    struct Case {
        const char* name;
        std::string file;
        std::string inXml; // the name as the JUnit report holds it
        std::string inCsv; // and as the CSV's first cell
    } const cases[] = {
        {"U+FFFF", "a\xEF\xBF\xBF.mpw", "a\\uFFFF.mpw", "a\\uFFFF.mpw"},
        {"U+FFFE", "\xEF\xBF\xBE.mpw", "\\uFFFE.mpw", "\\uFFFE.mpw"},
        {"a lone surrogate", "s\xED\xA0\x80.mpw", "s\\xED\\xA0\\x80.mpw", "s\\xED\\xA0\\x80.mpw"},
        {"a C0 and a C1 control", "c\x01\xC2\x85.mpw", "c\\x01\\u0085.mpw", "c\\x01\\u0085.mpw"},
        {"markup", "<a&\"b\">.mpw", "&lt;a&amp;&quot;b&quot;&gt;.mpw", "\"<a&\"\"b\"\">.mpw\""},
        {"a formula", "=10*10.mpw", "=10*10.mpw", "'=10*10.mpw"},
        {"a plus", "+1.mpw", "+1.mpw", "'+1.mpw"},
        {"a minus", "-2+3.mpw", "-2+3.mpw", "'-2+3.mpw"},
        {"an at", "@x.mpw", "@x.mpw", "'@x.mpw"},
        {"a tab, escaped first", "\t.mpw", "\\t.mpw", "\\t.mpw"},
    };
    for (const Case& c : cases) {
        runner::FileReport report;
        report.file = c.file;
        // The error repeats the raw name, so the search for forbidden characters below covers the
        // message as well as the test case's name.
        report.error = c.file + ": такого файла нет";
        const std::string xml = runner::JunitReport({report});
        EXPECT_NE(xml.find("<testcase name=\"" + c.inXml + "\""), std::string::npos)
            << c.name << "\n"
            << xml;
        // EF BF are the first two bytes of both U+FFFE and U+FFFF, so one search finds either of
        // them anywhere in the report.
        EXPECT_EQ(xml.find("\xEF\xBF"), std::string::npos) << c.name;
        const std::string csv = runner::CsvReport({report});
        // The header ends at the first \r\n; 2 steps over it to the first row.
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        // The comma is compared too, which proves that the cell ends there and carries nothing
        // more.
        EXPECT_EQ(row.substr(0, c.inCsv.size() + 1), c.inCsv + ",") << c.name;
    }
}

} // namespace

namespace {

// A class's reports run to several MiB, which they are built up in pieces of: every test case
// and row is there whole, in order, and the rows before the file that brings a column have it,
// empty.
TEST(RunnerReportTexts, AClassReportOfMegabytesIsWholeAndEarlyRowsHaveTheLateColumns) {
    constexpr std::size_t kFiles = 20000;
    std::vector<runner::FileReport> reports(kFiles + 1);
    for (std::size_t k = 0; k < kFiles; ++k) {
        reports[k].file = "class/s" + std::to_string(k) + ".mpw";
        reports[k].error = reports[k].file + ": такого файла нет";
    }
    // The reference stays valid because the vector already has its full size and does not grow
    // again.
    runner::FileReport& last = reports[kFiles];
    last.file = "class/last.mpw";
    runner::CaseReport& run = last.cases.emplace_back();
    run.result.outcome = wb::RunOutcome::Stopped;
    run.result.steps = 3;
    // std::get throws if the text did not parse as a check, so a mistake in it ends the test here.
    // The pair says that the check held and that 7 was found.
    run.checks.push_back({std::get<wb::Check>(wb::ParseCheck("A = 7")), {true, 7u}});

    // The column A comes from the last file alone, yet it stands in the header, and the 20000 rows
    // before it end with an empty cell for it.
    std::string rows = "file,outcome,steps,passed,failed,error,A\r\n";
    std::string cases;
    for (std::size_t k = 0; k < kFiles; ++k) {
        const std::string file = "class/s" + std::to_string(k) + ".mpw";
        rows += file + ",,,0,0," + file + ": такого файла нет,\r\n";
        cases += "    <testcase name=\"" + file +
                 "\" classname=\"microprogram-run\" time=\"0\">\n      <error message=\"" + file +
                 ": такого файла нет\" type=\"unreadable\">" + file +
                 ": такого файла нет</error>\n    </testcase>\n";
    }
    rows += "class/last.mpw,stopped,3,1,0,,7\r\n";
    cases += "    <testcase name=\"class/last.mpw\" classname=\"microprogram-run\" time=\"0\"/>\n";
    // Guards the test itself: a row is about 73 bytes, so 20000 of them make some 1.46 million,
    // above the 1048576 asked for. A shorter row text could drop below it.
    ASSERT_GT(rows.size(), std::size_t{1} << 20);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts, more than a megabyte
    // each, on a failure.
    EXPECT_TRUE(runner::CsvReport(reports) == rows);

    const std::string xml = runner::JunitReport(reports);
    const std::size_t begin = xml.find("</properties>\n");
    const std::size_t end = xml.find("    <system-out/>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // 14 is the length of "</properties>\n". The slice runs from there to <system-out/>, so an
    // extra, missing or misplaced test case makes it differ.
    EXPECT_TRUE(xml.substr(begin + 14, end - begin - 14) == cases);
    // Unreadable files count as errors and not as failures; the last file is the one test without
    // either.
    EXPECT_NE(xml.find("tests=\"20001\" failures=\"0\" errors=\"20000\""), std::string::npos);
    EXPECT_TRUE(xml.ends_with("    <system-out/>\n    <system-err/>\n  </testsuite>\n"
                              "</testsuites>\n"));
}

} // namespace
