// Tests of the cleaner Zarpel: its code page 1252 decoder and first-line
// reader directly, and the built program run from a folder of its own
// against a prepared ENVIO/Borra.txt.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "cp1252.h"
#include "handoff.h"

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

bool exists(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// ---------------------------------------------------------------------------
// Code page 1252

struct ByteCase {
    unsigned char byte;
    char16_t expected;
};

TEST(Windows1252, DecodesEachByteToItsCharacter)
{
    const ByteCase cases[] = {
        {0x80, u'€'}, {0x81, 0x0081}, {0x82, u'‚'}, {0x83, u'ƒ'},
        {0x84, u'„'}, {0x85, u'…'}, {0x86, u'†'}, {0x87, u'‡'},
        {0x88, u'ˆ'}, {0x89, u'‰'}, {0x8A, u'Š'}, {0x8B, u'‹'},
        {0x8C, u'Œ'}, {0x8D, 0x008D}, {0x8E, u'Ž'}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x91, u'‘'}, {0x92, u'’'}, {0x93, u'“'},
        {0x94, u'”'}, {0x95, u'•'}, {0x96, u'–'}, {0x97, u'—'},
        {0x98, u'˜'}, {0x99, u'™'}, {0x9A, u'š'}, {0x9B, u'›'},
        {0x9C, u'œ'}, {0x9D, 0x009D}, {0x9E, u'ž'}, {0x9F, u'Ÿ'},
        // Outside 0x80-0x9F every byte is the Latin-1 character of its value.
        {0x00, 0x0000}, {0x20, u' '}, {0x2C, u','}, {0x2F, u'/'},
        {0x5C, u'\\'}, {0x7A, u'z'}, {0x7F, 0x007F}, {0xA0, 0x00A0},
        {0xC1, u'Á'}, {0xD1, u'Ñ'}, {0xE9, u'é'}, {0xF1, u'ñ'},
        {0xFC, u'ü'}, {0xFF, u'ÿ'},
    };
    for (const ByteCase &c : cases) {
        char label[16];
        std::snprintf(label, sizeof label, "byte 0x%02X", c.byte);
        SCOPED_TRACE(label);
        const QString text = zarpel::fromWindows1252(QByteArray(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(static_cast<unsigned>(text.at(0).unicode()), static_cast<unsigned>(c.expected));
    }
}

TEST(Windows1252, DecodesAWholePath)
{
    EXPECT_EQ(zarpel::fromWindows1252(QByteArray()), QString());
    EXPECT_EQ(zarpel::fromWindows1252("/srv/KUPTOL/ENVIO/Pe\xF1" "a, \x93" "copia\x94 \x80.txt"),
              u8("/srv/KUPTOL/ENVIO/Peña, “copia” €.txt"));
}

// ---------------------------------------------------------------------------
// First line of the hand-off file

struct LineCase {
    const char *name;
    QByteArray content;
    std::optional<QString> expected;
};

TEST(FirstLine, IsReadWholeWithoutItsLineEnd)
{
    const LineCase cases[] = {
        {"ended by CR LF", "/a/ENVIO/1234.txt\r\n", u8("/a/ENVIO/1234.txt")},
        {"second line ignored", "/a/one.txt\r\n/a/two.txt\r\n", u8("/a/one.txt")},
        {"no line end", "/a/one.txt", u8("/a/one.txt")},
        {"ended by CR alone", "/a/one.txt\r/a/two.txt", u8("/a/one.txt")},
        {"ended by LF alone", "/a/one.txt\n/a/two.txt", u8("/a/one.txt")},
        {"blanks and commas kept", " /a/x y, z ,w \r\n", u8(" /a/x y, z ,w ")},
        {"quotes kept", "\"/a/q.txt\"\r\n", u8("\"/a/q.txt\"")},
        {"code page 1252", "/a/A\xF1o \x80.txt\r\n", u8("/a/Año €.txt")},
        {"empty first line", "\r\n/a/two.txt\r\n", QString()},
        {"longer than one read", QByteArray(2000, 'x') + "\r\nrest", QString(2000, u'x')},
        {"line end right after one read", QByteArray(512, 'y') + "\r\nrest", QString(512, u'y')},
        {"zero bytes", QByteArray(), std::nullopt},
        {"longest line taken", QByteArray(zarpel::kLongestLine, 'p') + "\r\n",
         QString(zarpel::kLongestLine, u'p')},
        {"longest line, no line end", QByteArray(zarpel::kLongestLine, 'p'), QString(zarpel::kLongestLine, u'p')},
        {"line too long for a path", QByteArray(zarpel::kLongestLine + 1, 'p') + "\r\n", std::nullopt},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Borra.txt"));
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path, c.content));
        EXPECT_EQ(zarpel::readFirstLine(path), c.expected);
    }
}

TEST(FirstLine, MissingFileHasNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(zarpel::readFirstLine(dir.filePath(QStringLiteral("Borra.txt"))), std::nullopt);
    EXPECT_EQ(zarpel::readFirstLine(dir.path()), std::nullopt); // a folder, not a file
}

// How a read of the first line ended, run in a child process that may take a
// few seconds and a little memory only.
enum class ReadEnd { Nothing, Line, Stuck };

ReadEnd readInChild(const QString &path)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return ReadEnd::Stuck;
    if (pid == 0) {
        ::alarm(5);
        // Room for 256 MB more than the child holds already.
        long pages = 0;
        if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages > 0) {
            const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (256u << 20);
            const rlimit limit{room, room};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const std::optional<QString> line = zarpel::readFirstLine(path);
        ::_exit(line ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return ReadEnd::Stuck;
    return WEXITSTATUS(status) == 0 ? ReadEnd::Nothing : ReadEnd::Line;
}

// What is no regular file is not read: a FIFO would wait for a writer for
// ever, a device or a huge file without line end would be read without end.
TEST(FirstLine, OnlyABoundedLineOfARegularFileIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // A sparse file of 1 GB without a line end.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(1) << 30));
    big.close();
    const QString regular = dir.filePath(QStringLiteral("regular.txt"));
    ASSERT_TRUE(writeFile(regular, "/a/ENVIO/1234.txt\r\n"));

    const struct {
        const char *name;
        QString path;
        ReadEnd expected;
    } cases[] = {
        {"FIFO", fifo, ReadEnd::Nothing},
        {"link to /dev/zero", zero, ReadEnd::Nothing},
        {"/dev/zero", QStringLiteral("/dev/zero"), ReadEnd::Nothing},
        {"huge file without line end", huge, ReadEnd::Nothing},
        {"regular file", regular, ReadEnd::Line},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInChild(c.path), c.expected);
    }
}

// ---------------------------------------------------------------------------
// The program itself

// What keeps the cleaner from doing its job in a case.
enum class Obstacle {
    None,
    EnvioReadOnly,     // ENVIO is read-only, so Borra.txt cannot be deleted
    HandoffUnreadable, // Borra.txt has no read permission
    HandoffFifo,       // Borra.txt is a FIFO that nobody writes
    HandoffZeroDevice, // Borra.txt is a link to /dev/zero
};

// The obstacles that are file permissions, which root ignores.
bool isPermission(Obstacle obstacle)
{
    return obstacle == Obstacle::EnvioReadOnly || obstacle == Obstacle::HandoffUnreadable;
}

// Stand, in a hand-off line, for the folder the program runs from and for
// the case's own folder above it (paths in a case are relative to the
// program's folder; "../" reaches the case's folder).
constexpr char kFolder[] = "<dir>";
constexpr char kTop[] = "<top>";
// The program's folder as the capture program writes it in the code page:
// a character the code page lacks is one "?".
constexpr char kFolderInCodePage[] = "<dir1252>";

QByteArray inCodePage(const QString &text)
{
    QByteArray out;
    for (const uint c : text.toUcs4())
        out.append(c < 0x80 ? char(c) : c >= 0xA0 && c <= 0xFF ? char(c) : '?');
    return out;
}

// A symbolic link made before the run, at `link` to `target`.
struct Link {
    QString link;
    QString target;
};

struct RunCase {
    const char *name;
    std::optional<QByteArray> handoff; // bytes of ENVIO/Borra.txt, none: no file
    QStringList create;                // files made before the run
    QStringList gone;                  // files that must be gone after the run
    QStringList kept;                  // files that must still be there
    Obstacle obstacle = Obstacle::None;
    std::vector<Link> links = {};      // links made after the files
    QString handoffAt = QStringLiteral("ENVIO/Borra.txt"); // where the hand-off bytes go
    QString program = QStringLiteral("prog");              // the program folder's name
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString kHandoff = QStringLiteral("ENVIO/Borra.txt");

const std::vector<RunCase> &runCases()
{
    static const std::vector<RunCase> cases = {
        {"NamedFileAndHandoffBothGone",
         QByteArray("<dir>/ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt"), u8("ENVIO/4321.txt")},
         {kHandoff, u8("ENVIO/1234.txt")},
         {u8("ENVIO/4321.txt")}},
        {"PathWithBlanksAndCommasTakenWhole",
         QByteArray("<dir>/ENVIO/Patente 3456, copia final .txt \r\n"),
         {u8("ENVIO/Patente 3456, copia final .txt "), u8("ENVIO/Patente 3456"),
          u8("ENVIO/Patente"), u8("ENVIO/Patente 3456, copia final .txt")},
         {kHandoff, u8("ENVIO/Patente 3456, copia final .txt ")},
         {u8("ENVIO/Patente 3456"), u8("ENVIO/Patente"),
          u8("ENVIO/Patente 3456, copia final .txt")}},
        {"SecondLineIgnored",
         QByteArray("<dir>/ENVIO/first.txt\r\n<dir>/ENVIO/second.txt\r\n"),
         {u8("ENVIO/first.txt"), u8("ENVIO/second.txt")},
         {kHandoff, u8("ENVIO/first.txt")},
         {u8("ENVIO/second.txt")}},
        {"NoHandoffDeletesNothing",
         std::nullopt,
         {u8("ENVIO/1234.txt")},
         {},
         {u8("ENVIO/1234.txt")}},
        {"EmptyHandoffDeletesNothing",
         QByteArray(""),
         {u8("ENVIO/1234.txt")},
         {},
         {kHandoff, u8("ENVIO/1234.txt")}},
        {"MissingNamedFileStillDeletesHandoff",
         QByteArray("<dir>/ENVIO/absent.txt\r\n"),
         {u8("ENVIO/other.txt")},
         {kHandoff},
         {u8("ENVIO/other.txt")}},
        {"UndeletableHandoffKeepsNamedFile",
         QByteArray("<dir>/1234.txt\r\n"),
         {u8("1234.txt")},
         {},
         {kHandoff, u8("1234.txt")},
         Obstacle::EnvioReadOnly},
        {"UnreadableHandoffDeletesNothing",
         QByteArray("<dir>/ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt")},
         {},
         {kHandoff, u8("ENVIO/1234.txt")},
         Obstacle::HandoffUnreadable},
        {"Windows1252NameDecoded",
         QByteArray("<dir>/ENVIO/A\xF1o \x80 \x93" "cotizaci\xF3n\x94.txt\r\n"),
         {u8("ENVIO/Año € “cotización”.txt")},
         {kHandoff, u8("ENVIO/Año € “cotización”.txt")},
         {}},
        {"WildcardTakenLiterally",
         QByteArray("<dir>/ENVIO/*.txt\r\n"),
         {u8("ENVIO/*.txt"), u8("ENVIO/1234.txt")},
         {kHandoff, u8("ENVIO/*.txt")},
         {u8("ENVIO/1234.txt")}},
        {"FifoHandoffDeletesNothingAndEnds",
         std::nullopt,
         {u8("ENVIO/1234.txt")},
         {},
         {kHandoff, u8("ENVIO/1234.txt")},
         Obstacle::HandoffFifo},
        // A linked hand-off is not followed: the link goes, nothing else.
        {"LinkedDeviceHandoffOnlyLinkGone",
         std::nullopt,
         {u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO/1234.txt")},
         Obstacle::HandoffZeroDevice},
        {"LinkedHandoffOnlyLinkGone",
         QByteArray("<dir>/ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("../borra.txt"), u8("ENVIO/1234.txt")},
         Obstacle::None,
         {{kHandoff, u8("../borra.txt")}},
         u8("../borra.txt")},
        // Only a regular file directly inside the program's own ENVIO goes;
        // the hand-off goes in every case.
        {"BackslashNamesNoFileInEnvio",
         QByteArray("<dir>/ENVIO\\1234.txt\r\n"),
         {u8("ENVIO\\1234.txt"), u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO\\1234.txt"), u8("ENVIO/1234.txt")}},
        {"DatabaseThroughDotDotKept",
         QByteArray("<dir>/ENVIO/../kuptol.mdb\r\n"),
         {u8("kuptol.mdb")},
         {kHandoff},
         {u8("kuptol.mdb")}},
        {"AbsolutePathOutsideKept",
         QByteArray("<top>/outside.txt\r\n"),
         {u8("../outside.txt")},
         {kHandoff},
         {u8("../outside.txt")}},
        {"RelativePathFromWorkingFolderKept",
         QByteArray("ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt"), u8("../work/ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO/1234.txt"), u8("../work/ENVIO/1234.txt")}},
        {"PathThroughLinkedFolderKept",
         QByteArray("<dir>/ENVIO/otra/1234.txt\r\n"),
         {u8("../otra/1234.txt")},
         {kHandoff},
         {u8("../otra/1234.txt"), u8("ENVIO/otra")},
         Obstacle::None,
         {{u8("ENVIO/otra"), u8("../otra")}}},
        {"LinkInsideEnvioKept",
         QByteArray("<dir>/ENVIO/1234.txt\r\n"),
         {u8("../outside.txt")},
         {kHandoff},
         {u8("ENVIO/1234.txt"), u8("../outside.txt")},
         Obstacle::None,
         {{u8("ENVIO/1234.txt"), u8("../outside.txt")}}},
        {"ZarpelItselfKept",
         QByteArray("<dir>/Zarpel\r\n"),
         {},
         {kHandoff},
         {u8("Zarpel")}},
        // A folder named outside the code page reaches the cleaner with a "?"
        // for each such character; only the program's own ENVIO matches so.
        {"FolderOutsideTheCodePageNamedWithQuestionMarks",
         QByteArray("<dir1252>/ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt"), u8("ENVIO/4321.txt")},
         {kHandoff, u8("ENVIO/1234.txt")},
         {u8("ENVIO/4321.txt")},
         Obstacle::None, {}, kHandoff, u8("运行4")},
        {"QuestionMarkInTheFileNameKept",
         QByteArray("<dir1252>/ENVIO/12?4.txt\r\n"),
         {u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO/1234.txt")},
         Obstacle::None, {}, kHandoff, u8("运行4")},
        {"QuestionMarkForACodePageCharacterKept",
         QByteArray("<top>/pr?g/ENVIO/1234.txt\r\n"),
         {u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO/1234.txt")}},
        {"EnvioFolderKept",
         QByteArray("<dir>/ENVIO/\r\n"),
         {u8("ENVIO/1234.txt")},
         {kHandoff},
         {u8("ENVIO"), u8("ENVIO/1234.txt")}},
    };
    return cases;
}

// Owner of the files and process of the cases that must run unprivileged.
constexpr uid_t kNobody = 65534;

// Root ignores file permissions, so as root the cases with an obstacle run
// the cleaner as user nobody. Tells whether this process may switch to it.
bool canRunAsNobody()
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const bool switched = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0
            && ::setuid(kNobody) == 0;
        ::_exit(switched ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool giveTreeToNobody(const QString &top)
{
    const auto give = [](const QString &path) {
        return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
    };
    bool ok = give(top);
    QDirIterator it(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = give(it.next()) && ok;
    return ok;
}

bool changeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// One run of the cleaner: its folder, the working folder it is started in,
// and what was seen of it.
struct Launch {
    QTemporaryDir root;
    QString programDir;
    QString workDir;
    QProcess process;
    QElapsedTimer clock;
    qint64 endedAfterMs = -1;
    QString failedToStart;
    QStringList goneEarly; // files already gone at the early look
    QString setupError;
    QString skipReason;

    QString inProgram(const QString &rel) const { return programDir + u'/' + rel; }
};

class ZarpelRun : public ::testing::TestWithParam<RunCase>
{
protected:
    // A look at the files while the cleaners wait their five seconds. It
    // counts for a case only when it came early enough after that case's
    // start: on a loaded machine the look may come late, and then says
    // nothing.
    static constexpr int kEarlyLookMs = 2000;
    static constexpr int kLookValidUntilMs = 4000;
    // The cleaner waits five seconds from its own start, which comes after
    // the case's clock started: it cannot end sooner, however loaded the
    // machine (the bound leaves a margin for the two clocks). How much later
    // it ends depends on the load: the wait for it is only a bound against a
    // hang.
    static constexpr int kEarliestEndMs = 4500;
    static constexpr int kHangMs = 150000;

    static std::map<std::string, std::unique_ptr<Launch>> &launches()
    {
        static std::map<std::string, std::unique_ptr<Launch>> all;
        return all;
    }

    static QString prepare(const RunCase &c, Launch &l, bool asNobody);

    // Lays out every case and starts all the cleaners together, then waits
    // for them, so the whole suite takes one run's time.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
};

QString ZarpelRun::prepare(const RunCase &c, Launch &l, bool asNobody)
{
    if (!l.root.isValid())
        return QStringLiteral("no temporary folder");
    l.programDir = l.root.filePath(c.program);
    l.workDir = l.root.filePath(QStringLiteral("work"));
    QDir top(l.root.path());
    if (!top.mkpath(c.program + QStringLiteral("/ENVIO")) || !top.mkpath(QStringLiteral("work/ENVIO"))
        || !top.mkpath(QStringLiteral("runtime"))
        || !changeMode(l.root.filePath(QStringLiteral("runtime")), 0700))
        return QStringLiteral("cannot make the folders");
    if (!QFile::copy(QStringLiteral(ZARPEL_EXE), l.inProgram(QStringLiteral("Zarpel"))))
        return QStringLiteral("cannot copy " ZARPEL_EXE);

    for (const QString &rel : c.create) {
        if (!QDir().mkpath(QFileInfo(l.inProgram(rel)).absolutePath())
            || !writeFile(l.inProgram(rel), "contenido\r\n"))
            return QStringLiteral("cannot write ") + rel;
    }
    if (c.handoff) {
        QByteArray line = *c.handoff;
        line.replace(kFolderInCodePage, inCodePage(l.programDir));
        line.replace(kFolder, QFile::encodeName(l.programDir));
        line.replace(kTop, QFile::encodeName(l.root.path()));
        if (!writeFile(l.inProgram(c.handoffAt), line))
            return QStringLiteral("cannot write the hand-off file");
    }
    for (const Link &link : c.links) {
        if (!QFile::link(QDir::cleanPath(l.inProgram(link.target)), l.inProgram(link.link)))
            return QStringLiteral("cannot link ") + link.link;
    }

    // The working folder holds a hand-off of its own, which the cleaner must
    // leave alone: it looks only in the folder it runs from.
    if (!writeFile(l.workDir + QStringLiteral("/decoy.txt"), "contenido\r\n")
        || !writeFile(l.workDir + u'/' + kHandoff,
                      QFile::encodeName(l.workDir) + "/decoy.txt\r\n"))
        return QStringLiteral("cannot write the working folder's files");

    if (asNobody && !giveTreeToNobody(l.root.path()))
        return QStringLiteral("cannot hand the folder to user nobody");

    switch (c.obstacle) {
    case Obstacle::None:
        break;
    case Obstacle::EnvioReadOnly:
        if (!changeMode(l.inProgram(QStringLiteral("ENVIO")), 0555))
            return QStringLiteral("cannot make ENVIO read-only");
        break;
    case Obstacle::HandoffUnreadable:
        if (!changeMode(l.inProgram(kHandoff), 0000))
            return QStringLiteral("cannot take the read permission");
        break;
    case Obstacle::HandoffFifo:
        if (::mkfifo(QFile::encodeName(l.inProgram(kHandoff)).constData(), 0644) != 0)
            return QStringLiteral("cannot make the FIFO");
        break;
    case Obstacle::HandoffZeroDevice:
        if (!QFile::link(QStringLiteral("/dev/zero"), l.inProgram(kHandoff)))
            return QStringLiteral("cannot link /dev/zero");
        break;
    }
    return QString();
}

void ZarpelRun::SetUpTestSuite()
{
    const bool root = ::geteuid() == 0;
    const bool nobodyPossible = root && canRunAsNobody();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QEventLoop loop;
    int running = 0;
    const auto oneEnded = [&running, &loop] {
        if (--running == 0)
            loop.quit();
    };

    for (const RunCase &c : runCases()) {
        auto &slot = launches()[c.name];
        slot = std::make_unique<Launch>();
        Launch *const l = slot.get();

        const bool asNobody = root && isPermission(c.obstacle);
        if (asNobody && !nobodyPossible) {
            l->skipReason = QStringLiteral(
                "running as root, whom permissions do not stop, and cannot switch to user nobody");
            continue;
        }
        l->setupError = prepare(c, *l, asNobody);
        if (!l->setupError.isEmpty())
            continue;

        l->process.setProgram(l->inProgram(QStringLiteral("Zarpel")));
        l->process.setWorkingDirectory(l->workDir);
        // Qt's runtime folder goes with the case, not into the shared /tmp.
        QProcessEnvironment caseEnv = env;
        caseEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), l->root.filePath(QStringLiteral("runtime")));
        l->process.setProcessEnvironment(caseEnv);
        l->process.setProcessChannelMode(QProcess::MergedChannels);
        if (asNobody) {
            l->process.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(126);
            });
        }
        QObject::connect(&l->process, &QProcess::finished, &loop, [l, oneEnded] {
            l->endedAfterMs = l->clock.elapsed();
            oneEnded();
        });
        QObject::connect(&l->process, &QProcess::errorOccurred, &loop,
                         [l, oneEnded](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             l->failedToStart = l->process.errorString();
                             oneEnded();
                         });
        ++running;
        l->clock.start();
        l->process.start();
    }
    if (running == 0)
        return;

    // Before five seconds the cleaner must not have touched anything.
    QTimer::singleShot(kEarlyLookMs, &loop, [] {
        for (const RunCase &c : runCases()) {
            Launch &l = *launches().at(c.name);
            if (l.process.state() == QProcess::NotRunning || l.clock.elapsed() >= kLookValidUntilMs)
                continue;
            QStringList expected = c.create;
            if (c.handoff || c.obstacle == Obstacle::HandoffFifo || c.obstacle == Obstacle::HandoffZeroDevice)
                expected << kHandoff;
            for (const QString &rel : expected) {
                if (!exists(l.inProgram(rel)))
                    l.goneEarly << rel;
            }
        }
    });
    QTimer::singleShot(kHangMs, &loop, &QEventLoop::quit);
    loop.exec();

    for (auto &entry : launches()) {
        QProcess &process = entry.second->process;
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
}

void ZarpelRun::TearDownTestSuite()
{
    // Give back the permissions taken, so the folders can be removed.
    for (auto &entry : launches()) {
        const Launch &l = *entry.second;
        if (l.programDir.isEmpty())
            continue;
        changeMode(l.inProgram(QStringLiteral("ENVIO")), 0755);
        changeMode(l.inProgram(kHandoff), 0644);
    }
    launches().clear();
}

TEST_P(ZarpelRun, DeletesWhatTheHandoffSays)
{
    const RunCase &c = GetParam();
    Launch &l = *launches().at(c.name);
    if (!l.skipReason.isEmpty())
        GTEST_SKIP() << l.skipReason.toStdString();
    ASSERT_TRUE(l.setupError.isEmpty()) << l.setupError.toStdString();
    ASSERT_TRUE(l.failedToStart.isEmpty()) << l.failedToStart.toStdString();

    SCOPED_TRACE("output of Zarpel: " + l.process.readAll().toStdString());
    ASSERT_GE(l.endedAfterMs, 0) << "Zarpel did not end";
    EXPECT_GE(l.endedAfterMs, kEarliestEndMs) << "Zarpel ended before its five seconds";
    EXPECT_EQ(l.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(l.process.exitCode(), 0);
    EXPECT_TRUE(l.goneEarly.isEmpty())
        << "gone before the five seconds: " << l.goneEarly.join(u", ").toStdString();

    for (const QString &rel : c.gone)
        EXPECT_FALSE(exists(l.inProgram(rel))) << "still there: " << rel.toStdString();
    for (const QString &rel : c.kept)
        EXPECT_TRUE(exists(l.inProgram(rel))) << "deleted: " << rel.toStdString();

    EXPECT_TRUE(exists(l.workDir + QStringLiteral("/decoy.txt")))
        << "the file named by the working folder's hand-off was deleted";
    EXPECT_TRUE(exists(l.workDir + u'/' + kHandoff)) << "the working folder's hand-off was deleted";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZarpelRun, ::testing::ValuesIn(runCases()),
                         [](const ::testing::TestParamInfo<RunCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
