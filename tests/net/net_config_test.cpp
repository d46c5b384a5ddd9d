#include "common/file_io.h"
#include "common/namevalue_file.h"
#include "net/net.h"
#include "net/net_config.h"
#include "net/netlink.h"
#include "net/spin_edit.h"
#include "tests/net/error_of.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/modal_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace {

// Every test runs in a fresh working directory, where net.cfg lives. Hosts
// are loopback or invalid names so that no lookup leaves the machine.
class NetConfigTest : public ::testing::Test {
protected:
    // The old path is taken in the initialiser list, before the body changes the current
    // directory; taken later it would name the temporary one.
    NetConfigTest()
        : previousDirectory(QDir::currentPath())
    {
        QDir::setCurrent(directory.path());
    }
    // A destructor body runs before the members are destroyed, so the process has left the
    // temporary directory by the time QTemporaryDir deletes it. Windows refuses to remove a
    // directory that is some process's current one.
    ~NetConfigTest() override { QDir::setCurrent(previousDirectory); }

    // Opened without the Text flag, so CR and LF reach the disk as given, and WriteOnly drops
    // earlier content, which lets a test call this repeatedly. The QFile closes on return, before
    // a load opens the file again. A failed ASSERT_TRUE leaves just this helper; the test itself
    // goes on.
    static void WriteConfig(const std::string& bytes)
    {
        QFile file(QStringLiteral("net.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // A file that cannot be opened yields a marker instead of a failure, so a test can assert
    // absence and tell it from an empty file, which yields "".
    static std::string ReadConfig()
    {
        QFile file(QStringLiteral("net.cfg"));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    // Gets the expected text by provoking the same failure, because the message contains the
    // absolute path of a random directory. It is meaningful only while net.cfg does not exist.
    static QString CannotOpenMessage()
    {
        return ErrorOf([] { (void)ReadWholeFile(QStringLiteral("net.cfg")); });
    }

    QTemporaryDir directory;
    QString previousDirectory;
    TNetSettings settings;
    TNetLink link { settings };
};

// The text is already in the form a save produces: capitalised keys, decimal ports, CRLF. Loading
// and saving must therefore change nothing, and the cancelled edit must not leak "changed" into
// the record. ServerPort=0 lets the system choose a port, so the test cannot collide with another
// program.
TEST_F(NetConfigTest, NormalFileIsWrittenBackByteForByteAfterCancel)
{
    const std::string text = "Host=127.0.0.1\r\nHostPort=5000\r\nServerPort=0\r\n";
    WriteConfig(text);
    LoadNetSettings(settings, link);
    EXPECT_TRUE(link.ServiceRunning());

    // Arranged before the dialog opens, because EditNetSettings blocks until the dialog is closed
    // and the callback is what closes it.
    WhenModal<TForm_net>(*qApp, [](TForm_net& form) {
        form.Edit1->setText(QStringLiteral("changed"));
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    });
    EditNetSettings(settings);
    EXPECT_EQ(settings.Host, "127.0.0.1");
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), text);
    EXPECT_TRUE(link.ServiceRunning());
}

// A dollar sign or 0x marks a hexadecimal number: $1388 is 4096 + 768 + 128 + 8 = 5000. The save
// does not preserve that notation; it respells the three keys, prints decimal and turns LF into
// CRLF.
TEST_F(NetConfigTest, LowerCaseKeysHexPortsAndLfAreReadAndWrittenInNormalForm)
{
    WriteConfig("host=localhost\nhostport=$1388\nserverport=0x0\n");
    LoadNetSettings(settings, link);
    EXPECT_EQ(settings.Host, "localhost");
    EXPECT_EQ(settings.HostPort, 5000);
    EXPECT_EQ(settings.ServerPort, 0); // any free port
    EXPECT_TRUE(link.ServiceRunning());

    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "Host=localhost\r\nHostPort=5000\r\nServerPort=0\r\n");
}

// Keys match without regard to case, so hostport=2 is a twin of HostPort=1. The first one supplies
// the value and is the one rewritten, while the second stays as plain text along with comments,
// blank lines and lines without an equals sign. The last line had no line end and gains one.
TEST_F(NetConfigTest, OtherLinesKeepTheirPlacesAndOnlyTheFirstOfTwinsCounts)
{
    WriteConfig(
        "; peer of room 12\r\nHost=127.0.0.1\r\nother=1\r\nHostPort=1\r\n\r\nhostport=2\r\nno equals sign\r\n"
        "ServerPort=0\r\n# end");
    LoadNetSettings(settings, link);
    EXPECT_EQ(settings.HostPort, 1);
    // Both values differ from the file, so the comparison below shows that a save replaces lines
    // where they stand instead of appending new ones.
    settings.HostPort = 7;
    settings.Host = "localhost";
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(),
        "; peer of room 12\r\nHost=localhost\r\nother=1\r\nHostPort=7\r\n\r\nhostport=2\r\nno equals sign\r\n"
        "ServerPort=0\r\n# end\r\n");
}

// An absent Host is no error, unlike an absent port, and it reads as the empty string.
TEST_F(NetConfigTest, MissingHostReadsEmptyAndAnEmptyHostRemovesItsLine)
{
    WriteConfig("HostPort=1\r\nServerPort=0\r\n");
    LoadNetSettings(settings, link);
    EXPECT_EQ(settings.Host, "");
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "HostPort=1\r\nServerPort=0\r\n");

    // There is no load in between: settings still holds the empty Host from above, and it is this
    // save that drops the host line. The ports match the record, so nothing else changes.
    WriteConfig("x=1\r\nhost=127.0.0.1\r\nHostPort=1\r\nServerPort=0\r\n");
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "x=1\r\nHostPort=1\r\nServerPort=0\r\n");
}

// Saved by an editor that puts a UTF-8 byte-order mark first: the first key
// still counts, and the file is written back without the mark.
TEST_F(NetConfigTest, AByteOrderMarkBeforeTheFirstKeyIsSkippedAndNotWrittenBack)
{
    // A hex escape runs on for as long as hex digits follow. It ends here because H is not one; a
    // key beginning with A to F would be swallowed by the last escape.
    WriteConfig("\xEF\xBB\xBFHost=127.0.0.1\r\nHostPort=7\r\nServerPort=0\r\n");
    LoadNetSettings(settings, link);
    EXPECT_EQ(settings.Host, "127.0.0.1");
    EXPECT_EQ(settings.HostPort, 7);
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "Host=127.0.0.1\r\nHostPort=7\r\nServerPort=0\r\n");
}

// Blanks around the name are part of the value, and the load succeeds with them. Ports differ:
// there a leading blank is accepted and a trailing one is refused.
TEST_F(NetConfigTest, HostIsTakenExactlyBlanksIncluded)
{
    WriteConfig("Host= 127.0.0.1 \r\nHostPort=1\r\nServerPort=0\r\n");
    LoadNetSettings(settings, link);
    EXPECT_EQ(settings.Host, " 127.0.0.1 ");
}

// One faulty file, the exact message it must give and the record it must leave behind.
struct LoadFailureCase {
    const char* name;
    std::string file;
    QString message;
    // Just Host, HostPort and ServerPort are compared; the other fields play no part in the check.
    TNetSettings after;
};

// Shows the order of the checks through what is left in the record. Both ports are parsed and
// stored before either is range-checked: HostPort=-3 without a ServerPort complains of the missing
// key, not of the -3, and 99999 is stored although it is then refused. The time to live and the
// interface come after the ports, so those cases keep 1 and 2.
TEST_F(NetConfigTest, LoadFailuresEndAtOnceWithTheFieldsTakenSoFar)
{
    // The second line of a number error tells an absent key from a bad value: no HostPort line
    // gives "нет ключа", while "MulticastTTL=" gives "не целое число", though both quote '' first.
    // " 5" reads as 5, but "5 " and a bare "0x" are not numbers.
    const std::vector<LoadFailureCase> cases = {
        { "trailing blank", "Host=localhost\r\nHostPort=5 \r\nServerPort=0\r\n",
            QStringLiteral("'5 ' is not a valid integer value\nВ net.cfg ключ HostPort не целое число."),
            { "localhost", 0, 0 } },
        { "HostPort missing", "Host=localhost\r\nServerPort=0\r\n",
            QStringLiteral("'' is not a valid integer value\nВ net.cfg нет ключа HostPort."),
            { "localhost", 0, 0 } },
        { "ServerPort no integer", "Host=localhost\r\nHostPort= 5\r\nServerPort=0x\r\n",
            QStringLiteral("'0x' is not a valid integer value\nВ net.cfg ключ ServerPort не целое число."),
            { "localhost", 5, 0 } },
        { "ServerPort missing", "HostPort=-3\r\n",
            QStringLiteral("'' is not a valid integer value\nВ net.cfg нет ключа ServerPort."),
            { "", -3, 0 } },
        { "ServerPort above 65535", "Host=localhost\r\nHostPort=5\r\nServerPort=99999\r\n",
            QStringLiteral("В net.cfg ключ ServerPort должен быть от 0 до 65535, а не 99999."),
            { "localhost", 5, 99999 } },
        { "HostPort below 0", "Host=localhost\r\nHostPort=-1\r\nServerPort=0\r\n",
            QStringLiteral("В net.cfg ключ HostPort должен быть от 0 до 65535, а не -1."),
            { "localhost", -1, 0 } },
        { "MulticastTTL above 255", "Host=239.255.77.5\r\nHostPort=1\r\nServerPort=2\r\nMulticastTTL=256\r\n",
            QStringLiteral("В net.cfg ключ MulticastTTL должен быть от 0 до 255, а не 256."),
            { "239.255.77.5", 1, 2 } },
        { "MulticastTTL below 0", "Host=239.255.77.5\r\nHostPort=1\r\nServerPort=2\r\nMulticastTTL=-1\r\n",
            QStringLiteral("В net.cfg ключ MulticastTTL должен быть от 0 до 255, а не -1."),
            { "239.255.77.5", 1, 2 } },
        { "MulticastTTL empty", "Host=239.255.77.5\r\nHostPort=1\r\nServerPort=2\r\nMulticastTTL=\r\n",
            QStringLiteral("'' is not a valid integer value\nВ net.cfg ключ MulticastTTL не целое число."),
            { "239.255.77.5", 1, 2 } },
        { "unknown Interface", "Host=239.255.77.5\r\nHostPort=1\r\nServerPort=2\r\nInterface=nosuch9\r\n",
            QStringLiteral("Interface в net.cfg: у этой машины нет интерфейса или адреса «nosuch9»."),
            { "239.255.77.5", 1, 2 } },
        { "Interface an address of no interface",
            "Host=239.255.77.5\r\nHostPort=1\r\nServerPort=2\r\nInterface=192.0.2.77\r\n",
            QStringLiteral("Interface в net.cfg: у этой машины нет интерфейса или адреса «192.0.2.77»."),
            { "239.255.77.5", 1, 2 } },
    };
    for (const LoadFailureCase& c : cases) {
        WriteConfig(c.file);
        // Fields stored before a failure stay in the record, so without this reset the values of
        // one case would show up in the next, where 0 is expected for a field never reached.
        settings = TNetSettings();
        EXPECT_EQ(ErrorOf([&] { LoadNetSettings(settings, link); }), c.message) << c.name;
        EXPECT_EQ(settings.Host, c.after.Host) << c.name;
        EXPECT_EQ(settings.HostPort, c.after.HostPort) << c.name;
        EXPECT_EQ(settings.ServerPort, c.after.ServerPort) << c.name;
        // The link is shared by all cases, so a service started by one of them would show here
        // from then on.
        EXPECT_FALSE(link.ServiceRunning()) << c.name;
    }
}

// The first half parses text straight into the record, with neither file nor service involved; the
// second goes through net.cfg and the link.
TEST_F(NetConfigTest, AGroupHostTakesItsTimeToLiveAndInterfaceAndSaveKeepsThemAsWritten)
{
    const std::string file = "Host=239.255.77.5\r\nHostPort=7705\r\nServerPort=7705\r\nMulticastTTL=0\r\n"
                             "Interface=127.0.0.1\r\n";
    ReadNetSettings(TNameValueList::Parse(file), settings);
    EXPECT_EQ(settings.Host, "239.255.77.5");
    EXPECT_EQ(settings.MulticastTTL, 0);
    EXPECT_EQ(settings.Interface, "127.0.0.1");
    ReadNetSettings(
        TNameValueList::Parse("Host=239.255.77.5\r\nHostPort=1\r\nServerPort=1\r\nInterface=lo\r\n"),
        settings);
    EXPECT_EQ(settings.MulticastTTL, 1); // the default: this network only
    EXPECT_EQ(settings.Interface, "lo");

    // The dialog's save rewrites its three keys and leaves the others be;
    // a file without the new keys gets none.
    WriteConfig(file);
    settings = { "localhost", 5, 0 };
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(),
        "Host=localhost\r\nHostPort=5\r\nServerPort=0\r\nMulticastTTL=0\r\nInterface=127.0.0.1\r\n");
    WriteConfig("Host=localhost\r\nHostPort=5\r\nServerPort=0\r\n");
    settings.MulticastTTL = 4;
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "Host=localhost\r\nHostPort=5\r\nServerPort=0\r\n");
}

// Teacher is optional like Interface, but unlike it a save does write it, as the second half
// shows.
TEST_F(NetConfigTest, TheTeacherKeyIsReadAndWrittenOnlyWhenSet)
{
    const std::string file
        = "Host=239.255.77.5\r\nHostPort=7705\r\nServerPort=7705\r\nteacher=198.18.0.1:7800\r\n";
    ReadNetSettings(TNameValueList::Parse(file), settings);
    EXPECT_EQ(settings.Teacher, "198.18.0.1:7800");
    // The key is absent this time, and the value from the previous read must be cleared, not
    // carried over.
    ReadNetSettings(TNameValueList::Parse("Host=a\r\nHostPort=1\r\nServerPort=1\r\n"), settings);
    EXPECT_EQ(settings.Teacher, "");

    // Unset, a save writes no Teacher line; set, it takes the key's place.
    WriteConfig("Host=localhost\r\nHostPort=5\r\nServerPort=0\r\n");
    settings = { "localhost", 5, 0 };
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "Host=localhost\r\nHostPort=5\r\nServerPort=0\r\n");
    // The old line is in lower case and sits between two others, which shows the match ignoring
    // case and the replacement keeping its place.
    WriteConfig("Host=localhost\r\nteacher=old\r\nHostPort=5\r\nServerPort=0\r\n");
    settings.Teacher = "127.0.0.1";
    SaveNetSettings(settings, link);
    EXPECT_EQ(ReadConfig(), "Host=localhost\r\nTeacher=127.0.0.1\r\nHostPort=5\r\nServerPort=0\r\n");
}

// The port is a valid number but already bound, so the load gets past parsing and fails at the
// service start. By then all three fields are stored and they stay.
TEST_F(NetConfigTest, ServiceThatCannotStartKeepsAllThreeFields)
{
    // Holds the port until the end of the test; it must outlive the load for the bind to fail.
    const TLoopbackSocket taken;
    WriteConfig("Host=localhost\r\nHostPort=9\r\nServerPort=" + std::to_string(taken.Port()) + "\r\n");
    EXPECT_EQ(ErrorOf([&] { LoadNetSettings(settings, link); }),
        QStringLiteral("Could not bind socket. Address and port are already in use."));
    EXPECT_EQ(settings.Host, "localhost");
    EXPECT_EQ(settings.HostPort, 9);
    EXPECT_EQ(settings.ServerPort, taken.Port());
    EXPECT_FALSE(link.ServiceRunning());
}

TEST_F(NetConfigTest, WithoutFileAtStartNothingIsTakenAndTheDialogShowsEmptyValues)
{
    EXPECT_EQ(ErrorOf([&] { LoadNetSettings(settings, link); }), CannotOpenMessage());
    // Checks the start of the message against a literal, since the comparison above sets one
    // result of the program against another.
    EXPECT_TRUE(CannotOpenMessage().startsWith(
        QStringLiteral("Cannot open file \"%1\". ").arg(FullPath(QStringLiteral("net.cfg")))));
    EXPECT_EQ(settings.Host, "");
    EXPECT_EQ(settings.HostPort, 0);
    EXPECT_EQ(settings.ServerPort, 0);
    EXPECT_FALSE(link.ServiceRunning());

    QString host, hostPort, serverPort;
    // The texts are copied out while the dialog is open and compared after EditNetSettings has
    // returned.
    WhenModal<TForm_net>(*qApp, [&](TForm_net& form) {
        host = form.Edit1->text();
        hostPort = form.JvSpinEdit1->text();
        serverPort = form.JvSpinEdit2->text();
        form.reject();
    });
    EditNetSettings(settings);
    // QString compares a null and an empty string as equal, so this holds for an empty field.
    EXPECT_EQ(host, QString());
    EXPECT_EQ(hostPort, QStringLiteral("0"));
    EXPECT_EQ(serverPort, QStringLiteral("0"));
}

// The file is read before the service is touched. The service runs on a port the system chose
// while the record asks for another, so an early restart would show as a changed port.
TEST_F(NetConfigTest, SaveWithoutFileWritesNothingAndLeavesTheServiceAsItWas)
{
    link.RestartService(0);
    const int port = link.ServicePort();
    settings = { "localhost", 5, 65536 };
    EXPECT_EQ(ErrorOf([&] { SaveNetSettings(settings, link); }), CannotOpenMessage());
    EXPECT_EQ(ReadConfig(), "<missing>");
    EXPECT_TRUE(link.ServiceRunning());
    EXPECT_EQ(link.ServicePort(), port);
}

// A restart gives up the old port before it tries the new one, so a failed bind leaves no service
// at all. The file keeps ServerPort=0, but the record keeps the port that failed.
TEST_F(NetConfigTest, SaveWhoseRestartFailsWritesNothingAndLeavesTheServiceStopped)
{
    const std::string text = "Host=localhost\r\nHostPort=5\r\nServerPort=0\r\n";
    WriteConfig(text);
    LoadNetSettings(settings, link);
    const TLoopbackSocket taken;
    settings.ServerPort = taken.Port();
    EXPECT_EQ(ErrorOf([&] { SaveNetSettings(settings, link); }),
        QStringLiteral("Could not bind socket. Address and port are already in use."));
    EXPECT_EQ(ReadConfig(), text);
    EXPECT_FALSE(link.ServiceRunning());
    EXPECT_EQ(settings.ServerPort, taken.Port());
}

struct EnteredCase {
    const char* name;
    QString host;
    QString hostPortKeys; // typed into the cleared field
    QString serverPortKeys;
    std::string saved;
};

// The dialog path accepts numbers that a load would refuse, such as -5 or 70000, and writes them
// as they are. The service still starts with 65536 and -65536 because the low 16 bits of both are
// 0, which asks for any free port.
TEST_F(NetConfigTest, ConfirmedDialogValuesAreStoredAndWrittenInDecimal)
{
    const std::vector<EnteredCase> cases = {
        { "negative and large", QStringLiteral("localhost"), QStringLiteral("-5"), QStringLiteral("65536"),
            "Host=localhost\r\nHostPort=-5\r\nServerPort=65536\r\n" },
        { "cleared field stores 0", QStringLiteral("127.0.0.1"), QString(), QStringLiteral("+0"),
            "Host=127.0.0.1\r\nHostPort=0\r\nServerPort=0\r\n" },
        { "empty host removes the line", QString(), QStringLiteral("70000"), QStringLiteral("-65536"),
            "HostPort=70000\r\nServerPort=-65536\r\n" },
    };
    for (const EnteredCase& c : cases) {
        // Each round begins with a valid file, because the previous one may have saved ports
        // outside 0 to 65535 that a load rejects.
        WriteConfig("Host=127.0.0.1\r\nHostPort=1\r\nServerPort=0\r\n");
        LoadNetSettings(settings, link);
        WhenModal<TForm_net>(*qApp, [&](TForm_net& form) {
            form.Edit1->setText(c.host);
            for (auto [field, keys] : { std::pair { form.JvSpinEdit1, c.hostPortKeys },
                     std::pair { form.JvSpinEdit2, c.serverPortKeys } }) {
                field->setFocus();
                field->selectAll();
                // Empties the field first, so that the keys are not added to the loaded number.
                // With no keys to type it stays empty, and that is stored as 0.
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, keys);
            }
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        });
        EditNetSettings(settings);
        SaveNetSettings(settings, link);
        EXPECT_EQ(ReadConfig(), c.saved) << c.name;
        EXPECT_TRUE(link.ServiceRunning()) << c.name;
    }
}

} // namespace
