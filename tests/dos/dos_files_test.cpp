#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dos/dos_paths.h"
#include "text/runtime_error.h"
#include "dos/text_file.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;

// The run-time error number an action raises; 0 when it raises none.
int errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A fresh directory tree for each test:
//   <base>/outside.dat       beside the drive root, must stay out of reach
//   <base>/drive/            mapped as E:
//   <base>/drive/tulem.dat
//   <base>/drive/Data/kasin.dat, <base>/drive/Data/Sub/
class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    base_ = fs::temp_directory_path() /
            ("edrive-dos-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    root_ = base_ / "drive";
    fs::create_directories(root_ / "Data" / "Sub");
    writeBytes(base_ / "outside.dat", " 1 \r\n");
    writeBytes(root_ / "tulem.dat", oldTulem);
    writeBytes(root_ / "Data" / "kasin.dat", " 2 \r\n");
    paths_.mapDrive('e', root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(base_, ec);
  }

  static constexpr const char* oldTulem = " 125 \r\n .5 \r\n-1 \r\n";
  fs::path base_;
  fs::path root_;
  DosPaths paths_;
};

TEST_F(DosFilesTest, ExistingFilesAreFoundWhateverTheCase) {
  writeBytes(root_ / "KASIN.DAT", "");
  writeBytes(root_ / "ТАБ.DAT", "");
  fs::create_directories(root_ / "Дан");
  writeBytes(root_ / "Дан" / "tulem.dat", "");
  writeBytes(root_ / "\x8a\x8e\x8f.DAT", "");  // "КОП" in raw CP866, as older versions wrote
  struct Case {
    const char* dosPath;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"E:\\TULEM.DAT", "tulem.dat"},
      {"e:\\Tulem.Dat", "tulem.dat"},
      {"E:tulem.dat", "tulem.dat"},
      {"E:\\kasin.dat", "KASIN.DAT"},
      {"E:\\DATA\\KASIN.DAT", fs::path("Data") / "kasin.dat"},
      {"E:/data/Kasin.dat", fs::path("Data") / "kasin.dat"},
      {"E:\\data\\\\.\\kasin.dat", fs::path("Data") / "kasin.dat"},
      {"E:\\DATA\\SUB\\..\\kasin.dat", fs::path("Data") / "kasin.dat"},
      {"E:\\Data\\..\\TULEM.DAT", "tulem.dat"},
      {"E:\\\x92\x80\x81.dat", "ТАБ.DAT"},      // CP866 "ТАБ"
      {"E:\\\xe2\xa0\xa1.dat", "ТАБ.DAT"},      // CP866 "таб"
      {"E:\\\x84\x80\x8d\\TULEM.DAT", fs::path("Дан") / "tulem.dat"},  // "ДАН"
      {"E:\\\xa4\xa0\xad\\tulem.dat", fs::path("Дан") / "tulem.dat"},  // "дан"
      {"E:\\\xaa\xae\xaf.dat", "\x8a\x8e\x8f.DAT"},  // "коп"
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(paths_.resolveExisting(c.dosPath), root_ / c.expected) << c.dosPath;
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << c.dosPath << " raised " << e.number();
    }
  }
}

TEST_F(DosFilesTest, WriteTargetsKeepExistingNamesAndCapitaliseNewOnes) {
  fs::create_directories(root_ / "Дан");
  struct Case {
    const char* dosPath;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"E:\\TULEM.DAT", "tulem.dat"},
      {"E:\\kasin.dat", "KASIN.DAT"},
      {"E:\\data\\kasin.dat", fs::path("Data") / "kasin.dat"},
      {"E:\\data\\new.dat", fs::path("Data") / "NEW.DAT"},
      {"e:\\DATA\\sub\\x1.dat", fs::path("Data") / "Sub" / "X1.DAT"},
      // Cyrillic letters are capitalised too, and the host name is UTF-8.
      {"E:\\\xe2\xa0\xa1\xf1.dat", "ТАБЁ.DAT"},  // "табё"
      {"E:\\\x84\x80\x8d\\\xad\xae\xa2.dat", fs::path("Дан") / "НОВ.DAT"},  // "ДАН\нов"
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(paths_.resolveForWrite(c.dosPath), root_ / c.expected) << c.dosPath;
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << c.dosPath << " raised " << e.number();
    }
  }
}

TEST_F(DosFilesTest, BadPathsRaiseTheirErrors) {
  struct Case {
    const char* dosPath;
    int forRead;
    int forWrite;
  };
  const std::vector<Case> cases = {
      {"Q:\\TULEM.DAT", 76, 76},        // unmapped drive
      {"1:\\TULEM.DAT", 76, 76},        // no drive letter at all
      {"E:\\MISSING.DAT", 53, 0},       // a new file is fine for writing
      {"E:\\NODIR\\X.DAT", 76, 76},     // missing directory
      {"E:\\TULEM.DAT\\X.DAT", 76, 76}, // a file used as a directory
      {"E:\\..\\outside.dat", 76, 76},  // exists, but outside the drive
      {"E:..\\outside.dat", 76, 76},
      {"E:\\DATA\\..\\..\\outside.dat", 76, 76},
      {"E:\\DATA/../../outside.dat", 76, 76},
      {"E:\\DATA\\SUB\\..\\..\\..\\drive\\tulem.dat", 76, 76},
      {"E:\\..", 76, 76},
      {"E:\\DATA", 75, 75},  // a directory is no file
      {"E:\\DATA\\", 75, 75},
      {"E:", 75, 75},
      {"E:\\.", 75, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { paths_.resolveExisting(c.dosPath); }), c.forRead)
        << "reading " << c.dosPath;
    EXPECT_EQ(errorOf([&] { paths_.resolveForWrite(c.dosPath); }), c.forWrite)
        << "writing " << c.dosPath;
  }
  std::string withNul("E:\\TULEM.DAT\0X", 14);
  EXPECT_EQ(errorOf([&] { paths_.resolveForWrite(withNul); }), 75);
}

TEST_F(DosFilesTest, DrivesMapAndRemap) {
  DosPaths paths;
  // Without a mapping of its own E: is the current directory, as are paths without a drive.
  EXPECT_EQ(paths.resolveForWrite("E:\\edrive-no-such.dat"), fs::path(".") / "EDRIVE-NO-SUCH.DAT");
  EXPECT_EQ(paths.resolveForWrite("edrive-no-such.dat"), fs::path(".") / "EDRIVE-NO-SUCH.DAT");
  EXPECT_EQ(errorOf([&] { paths.resolveForWrite("..\\edrive-no-such.dat"); }), 76);
  EXPECT_EQ(errorOf([&] { paths.resolveForWrite("C:\\X.DAT"); }), 76);

  paths.mapDrive('C', root_ / "Data");
  paths.mapDrive('e', root_ / "Data" / "Sub");
  EXPECT_EQ(paths.resolveExisting("c:\\KASIN.DAT"), root_ / "Data" / "kasin.dat");
  EXPECT_EQ(errorOf([&] { paths.resolveExisting("E:\\KASIN.DAT"); }), 53);
  EXPECT_EQ(errorOf([&] { paths.resolveExisting("E:\\..\\KASIN.DAT"); }), 76);

  paths.mapDrive('D', base_ / "nowhere");
  EXPECT_EQ(errorOf([&] { paths.resolveForWrite("D:\\X.DAT"); }), 76);
  EXPECT_THROW(paths.mapDrive('1', root_), std::invalid_argument);
}

TEST_F(DosFilesTest, SaveWritesCrlfLinesUnderACapitalName) {
  TextFile file(paths_);
  file.openForWrite("E:\\data\\tulem.dat");
  for (double v : {125.0, 0.5, -1.0, 0.0}) file.writeValue(v);
  file.closeFile();
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(readBytes(root_ / "Data" / "TULEM.DAT"), " 125 \r\n .5 \r\n-1 \r\n 0 \r\n");
  // Nothing else is left beside it: the temporary became the file.
  EXPECT_EQ(namesIn(root_ / "Data"), (std::set<std::string>{"Sub", "TULEM.DAT", "kasin.dat"}));
}

TEST_F(DosFilesTest, SaveReplacesTheExistingFileUnderItsOwnName) {
  TextFile file(paths_);
  file.openForWrite("E:\\TULEM.DAT");
  file.writeValue(7);
  EXPECT_EQ(readBytes(root_ / "tulem.dat"), oldTulem) << "replaced before the close";
  file.closeFile();
  EXPECT_EQ(readBytes(root_ / "tulem.dat"), " 7 \r\n");
  EXPECT_EQ(namesIn(root_), (std::set<std::string>{"Data", "tulem.dat"}));
}

TEST_F(DosFilesTest, ValuesReadBackExactly) {
  const std::vector<double> values = {
      0, 1, -1, 0.5, -0.002, 1.0 / 3, 2.0 / 3, 0.1 + 0.2, 123456.789, 1e-300, 1e300,
      -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::min(), 65535, -32768.25};
  TextFile file(paths_);
  file.openForWrite("E:\\TABLE.DAT");
  for (double v : values) file.writeValue(v);
  file.closeFile();

  file.openForRead("e:\\table.dat");
  for (double v : values) EXPECT_EQ(file.readValue(), v) << "value " << v;
  EXPECT_EQ(errorOf([&] { file.readValue(); }), 62);
  file.closeFile();
}

TEST_F(DosFilesTest, ReadingFollowsTheInputRules) {
  struct Case {
    std::string text;
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"1D+300\r\n.5\r\n", {1e300, 0.5}},
      {" 1 ,\r\n, -2.5E-3 \r\n7\n8", {1, -0.0025, 7, 8}},  // a comma beside a number is a blank
      {"\r\n\r\n  4  \r\n\r\n", {4}},
      {"1d2\r\t+3\r-.5e+1", {100, 3, -5}},  // CR alone ends a line too
      {"5\r\n6\r\n\x1a 7\r\n", {5, 6}},  // nothing counts after the DOS end-of-file mark
      {"", {}},
      {" \r\n,\r\n", {}},
  };
  TextFile file(paths_);
  for (const Case& c : cases) {
    writeBytes(root_ / "IN.DAT", c.text);
    file.openForRead("E:\\IN.DAT");
    for (double v : c.values) {
      try {
        EXPECT_EQ(file.readValue(), v) << "in " << testing::PrintToString(c.text);
      } catch (const RuntimeError& e) {
        ADD_FAILURE() << "in " << testing::PrintToString(c.text) << " raised " << e.number();
      }
    }
    EXPECT_EQ(errorOf([&] { file.readValue(); }), 62) << "in " << testing::PrintToString(c.text);
    file.closeFile();
  }
}

TEST_F(DosFilesTest, TextThatIsNoNumberIsATypeMismatch) {
  for (const char* bad : {"abc", "1.2.3", "12x", "--1", "1E", "D5", "."}) {
    writeBytes(root_ / "IN.DAT", std::string(" 12 \r\n") + bad + "\r\n 3 \r\n");
    TextFile file(paths_);
    file.openForRead("E:\\IN.DAT");
    EXPECT_EQ(file.readValue(), 12) << bad;
    EXPECT_EQ(errorOf([&] { file.readValue(); }), 13) << bad;
  }
}

// One number a line: a second one there is a decimal comma or a line of several
// entries, and taking it as the next entry would shift every later one.
TEST_F(DosFilesTest, TwoNumbersOnALineAreATypeMismatch) {
  for (const char* bad : {" 0,92 ", "1,2,3", "1 2", "5\t-6", " .5 , 7 ", "1d2 x"}) {
    writeBytes(root_ / "IN.DAT", std::string(" 12 \r\n") + bad + "\r\n 3 \r\n");
    TextFile file(paths_);
    file.openForRead("E:\\IN.DAT");
    EXPECT_EQ(file.readValue(), 12) << bad;
    EXPECT_EQ(errorOf([&] { file.readValue(); }), 13) << bad;
  }
  // The message quotes the line from the number on.
  writeBytes(root_ / "IN.DAT", " 12 \r\n 0,92 \r\n");
  TextFile file(paths_);
  file.openForRead("E:\\IN.DAT");
  file.readValue();
  try {
    file.readValue();
    ADD_FAILURE() << "0,92 read";
  } catch (const RuntimeError& e) {
    EXPECT_NE(std::string(e.what()).find("entry 2 shares its line with more: \"0,92 \""), std::string::npos) << e.what();
  }
  // The line may end at the file's end or at the DOS end-of-file mark.
  for (const char* good : {" 12 ,", " 12 \x1a 3"}) {
    writeBytes(root_ / "IN.DAT", good);
    TextFile file(paths_);
    file.openForRead("E:\\IN.DAT");
    EXPECT_EQ(file.readValue(), 12) << good;
    EXPECT_EQ(errorOf([&] { file.readValue(); }), 62) << good;
  }
}

TEST_F(DosFilesTest, OpeningForReadReportsMissingFiles) {
  TextFile file(paths_);
  EXPECT_EQ(errorOf([&] { file.openForRead("E:\\KASIN.DAT"); }), 53);
  EXPECT_EQ(errorOf([&] { file.openForRead("E:\\NODIR\\TULEM.DAT"); }), 76);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(errorOf([&] { file.openForWrite("Q:\\TULEM.DAT"); }), 76);
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\NODIR\\TULEM.DAT"); }), 76);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(DosFilesTest, AnUnfinishedSaveLeavesTheOldFileAsItWas) {
  const std::set<std::string> before = namesIn(root_);
  const std::vector<std::pair<const char*, std::function<void(TextFile&)>>> endings = {
      {"abandon", [](TextFile& f) { f.abandon(); }},
      {"open another file for reading", [](TextFile& f) { f.openForRead("E:\\DATA\\KASIN.DAT"); }},
      {"open the target for reading",
       [](TextFile& f) {
         f.openForRead("E:\\TULEM.DAT");
         EXPECT_EQ(f.readValue(), 125);
       }},
      {"start the save again", [](TextFile& f) { f.openForWrite("E:\\DATA\\OTHER.DAT"); }},
      {"a value that is not finite",
       [](TextFile& f) {
         EXPECT_EQ(errorOf([&] { f.writeValue(std::numeric_limits<double>::infinity()); }), 6);
         EXPECT_FALSE(f.isOpen());
         f.closeFile();
       }},
      {"an exception between writes",
       [](TextFile& f) {
         try {
           f.writeValue(3);
           throw std::runtime_error("interrupted");
         } catch (const std::runtime_error&) {
         }
         f.abandon();
       }},
  };
  for (const auto& [name, ending] : endings) {
    {
      TextFile file(paths_);
      file.openForWrite("E:\\TULEM.DAT");
      for (int i = 0; i < 3000; ++i) file.writeValue(i);  // more than one buffer's worth
      ending(file);
    }
    EXPECT_EQ(readBytes(root_ / "tulem.dat"), oldTulem) << name;
    EXPECT_EQ(namesIn(root_), before) << name;
  }
  {
    // Dropped with the object, e.g. when an error unwinds past it.
    TextFile file(paths_);
    file.openForWrite("E:\\TULEM.DAT");
    file.writeValue(9);
  }
  EXPECT_EQ(readBytes(root_ / "tulem.dat"), oldTulem);
  EXPECT_EQ(namesIn(root_), before);
  EXPECT_EQ(namesIn(root_ / "Data"), (std::set<std::string>{"Sub", "kasin.dat"}));
}

TEST_F(DosFilesTest, ADirectoryInTheWayOfTheTargetIsRefused) {
  fs::create_directory(root_ / "PLAN.DAT");
  TextFile file(paths_);
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\plan.dat"); }), 75);
  EXPECT_EQ(errorOf([&] { file.openForRead("E:\\plan.dat"); }), 75);
  EXPECT_EQ(namesIn(root_), (std::set<std::string>{"Data", "PLAN.DAT", "tulem.dat"}));
}

// Saving as careful editors do: through a link to its target, keeping the mode.
TEST_F(DosFilesTest, ASaveThroughALinkWritesTheLinkedFileAndKeepsItsMode) {
  fs::create_directories(base_ / "real");
  writeBytes(base_ / "real" / "tulem.dat", oldTulem);
  fs::permissions(base_ / "real" / "tulem.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::remove(root_ / "tulem.dat");
  fs::create_symlink(fs::path("..") / "real" / "tulem.dat", root_ / "link.dat");
  fs::create_symlink("link.dat", root_ / "TULEM.DAT");  // a chain of two links
  fs::create_symlink(base_ / "real" / "new.dat", root_ / "DANGLING.DAT");

  TextFile file(paths_);
  for (const char* dosPath : {"E:\\tulem.dat", "E:\\dangling.dat"}) {
    file.openForWrite(dosPath);
    file.writeValue(7);
    file.closeFile();
  }
  EXPECT_TRUE(fs::is_symlink(root_ / "TULEM.DAT"));
  EXPECT_TRUE(fs::is_symlink(root_ / "link.dat"));
  EXPECT_TRUE(fs::is_symlink(root_ / "DANGLING.DAT"));
  EXPECT_EQ(readBytes(base_ / "real" / "tulem.dat"), " 7 \r\n");
  EXPECT_EQ(readBytes(base_ / "real" / "new.dat"), " 7 \r\n");
  EXPECT_EQ(fs::status(base_ / "real" / "tulem.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(namesIn(base_ / "real"), (std::set<std::string>{"new.dat", "tulem.dat"}));

  fs::create_symlink("loop.dat", root_ / "LOOP.DAT");
  fs::create_symlink("LOOP.DAT", root_ / "loop.dat");
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\LOOP.DAT"); }), 75);
}

// A FIFO in the place of the parameter file: neither F2 nor F3 may wait for a
// partner that never comes, and the FIFO stays a FIFO.
TEST_F(DosFilesTest, AFifoAsTheParameterFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo((root_ / "PIPE.DAT").c_str(), 0600), 0);
  TextFile file(paths_);
  EXPECT_EQ(errorOf([&] { file.openForRead("E:\\PIPE.DAT"); }), 75);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\PIPE.DAT"); }), 57);  // no reader
  EXPECT_FALSE(file.isOpen());
  struct stat st {};
  ASSERT_EQ(::lstat((root_ / "PIPE.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A save killed half way leaves its temporary; the next save into that directory
// removes it, but never a temporary whose writer still runs, nor what is not ours.
TEST_F(DosFilesTest, TheNextSaveRemovesTemporariesOfKilledWriters) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TextFile file(paths_);
    file.openForWrite("E:\\TULEM.DAT");
    file.writeValue(1);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::set<std::string> killed = namesIn(root_);
  killed.erase("tulem.dat");
  killed.erase("Data");
  ASSERT_EQ(killed.size(), 1u) << "the killed save left no temporary";

  writeBytes(root_ / ".KASIN.DAT.0123abcd.tmp", "stale, from an older version");
  writeBytes(root_ / ".KASIN.DAT.notours.tmp", "");
  writeBytes(root_ / "notes.tmp", "");
  fs::create_symlink("notes.tmp", root_ / ".NOTES.TMP.89abcdef.tmp");
  TextFile running(paths_);  // a writer that still runs holds its temporary's lock
  running.openForWrite("E:\\DATA\\..\\RUNNING.DAT");
  const std::set<std::string> beforeSave = namesIn(root_);

  TextFile file(paths_);
  file.openForWrite("E:\\TULEM.DAT");
  file.writeValue(2);
  file.closeFile();
  std::set<std::string> expected = beforeSave;
  expected.erase(*killed.begin());
  expected.erase(".KASIN.DAT.0123abcd.tmp");
  EXPECT_EQ(namesIn(root_), expected);
  running.writeValue(3);
  running.closeFile();
  EXPECT_EQ(readBytes(root_ / "RUNNING.DAT"), " 3 \r\n");
}

// A save that runs out of room half way. The file-size limit makes the host refuse
// the writes for real, also for root; it is set in a child process so that the test
// program itself keeps its limits.
TEST_F(DosFilesTest, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
    int number = 0;
    try {
      TextFile file(paths_);
      file.openForWrite("E:\\TULEM.DAT");
      for (int i = 0; i < 5000; ++i) file.writeValue(i + 0.25);
      file.closeFile();
    } catch (const RuntimeError& e) {
      number = e.number();
    } catch (...) {
      number = 101;
    }
    ::_exit(number);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 61);
  EXPECT_EQ(readBytes(root_ / "tulem.dat"), oldTulem);
  EXPECT_EQ(namesIn(root_), (std::set<std::string>{"Data", "tulem.dat"}));
}

// Root may write anywhere, so these run only for an ordinary user.
TEST_F(DosFilesTest, ReadOnlyPlacesAreRefusedWithPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  TextFile file(paths_);

  fs::permissions(root_ / "tulem.dat", fs::perms::owner_read);
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\TULEM.DAT"); }), 70);
  fs::permissions(root_ / "tulem.dat", fs::perms::owner_read | fs::perms::owner_write);

  fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\TULEM.DAT"); }), 70);
  EXPECT_EQ(errorOf([&] { file.openForWrite("E:\\NEW.DAT"); }), 70);
  fs::permissions(root_, fs::perms::owner_all);
  EXPECT_EQ(readBytes(root_ / "tulem.dat"), oldTulem);
  EXPECT_EQ(namesIn(root_), (std::set<std::string>{"Data", "tulem.dat"}));

  fs::permissions(root_ / "tulem.dat", fs::perms::none);
  EXPECT_EQ(errorOf([&] { file.openForRead("E:\\TULEM.DAT"); }), 70);
  fs::permissions(root_ / "tulem.dat", fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace edrive
