// Makes the screenshots of the main window in docs/: the four logs on the
// auto-hide strip, one of them slid out, two pinned and tabbed in the
// bottom dock area; the scrambler and the descrambler in the middle of a
// byte; the chat with a received line and its log slid out; the my-cipher
// window after typing and "Передача"; the channel lab's faults under both
// kinds of scrambler; the cryptanalysis lab breaking a lesson's logs; a
// practicum lesson, its student and the teacher's class. The
// program sends to itself on loopback. Runs in a temporary working
// directory, in the interface language LANGUAGE (ru when not given); usage:
// streamlab-screenshots DIR [LANGUAGE]

#include "app/app_font.h"
#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "app/start_size.h"
#include "common/interface_language.h"
#include "common/win1251.h"
#include "lab/channel.h"
#include "lab/chat_attack_tab.h"
#include "lab/class_window.h"
#include "lab/combiner_window.h"
#include "lab/complexity_profile.h"
#include "lab/complexity_tab.h"
#include "lab/correlation_tab.h"
#include "lab/cryptanalysis.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "lab/register_designer.h"
#include "lab/scrembler_attack_tab.h"
#include "net/datagram_format.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/key_typing.h"
#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/lamp.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Tall enough for the whole scrambler window, and for the chat window
// above a slid-out log.
constexpr QSize kTallWindow(1081, 760);
constexpr int kStartReg = 99;

void LetRun()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& window, const QDir& dir, const QString& name)
{
    LetRun();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return true;
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

void PressEnter(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// The program's peer is the program itself.
bool WriteNetCfg()
{
    QFile cfg(QStringLiteral("net.cfg"));
    const QByteArray text
        = QStringLiteral("Host=localhost\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(FreeUdpPort()).toLatin1();
    return cfg.open(QIODevice::WriteOnly) && cfg.write(text) == text.size();
}

std::unique_ptr<TForm_main> LoggedInMainWindow(QSize size = QSize())
{
    auto form = std::make_unique<TForm_main>();
    form->Strip().SetDelays({ 400, 60000, 0 });
    form->SetLoggedIn(true);
    // On a screen too small for that size the window keeps the one it has
    // fitted to the screen, as a user there sees it.
    if (size.isValid() && form->height() < size.height()
        && form->screen()->availableGeometry().height()
            >= form->y() + kDesktopFrame.top() + kDesktopFrame.bottom() + size.height())
        form->resize(size);
    form->show();
    return form;
}

bool ShootLogs(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow();
    for (QAction* action : { form->AScrembler, form->ALIS, form->ALOS, form->ALOD, form->ALC })
        action->trigger();

    TWindowRegistry& registry = form->Registry();
    for (const char c : ToWin1251(QCoreApplication::translate("Screenshots", "Привет")))
        registry.Form_LogimputScrembler->LogByte(static_cast<std::uint8_t>(c));
    for (const std::uint8_t b : std::initializer_list<std::uint8_t> { 0x5A, 0x0D, 0xC3, 0x00, 0x7E, 0xFF })
        registry.Form_LogOutPutScrembler->LogByte(b);
    registry.Form_log_chat->LogSent(std::string("\x8A\x01\xF3 \x00\x1Fq", 7));

    bool ok = Save(*form, out, QStringLiteral("main-window.png"));
    form->Strip().SlideOut(registry.Form_LogOutPutScrembler, false);
    ok = Save(*form, out, QStringLiteral("main-window-log-slid-out.png")) && ok;
    form->Strip().SlideBack();
    form->Strip().Pin(registry.Form_log_chat);
    form->Strip().Pin(registry.Form_LogOutPutDeScrembler);
    form->tabifyDockWidget(registry.Form_log_chat, registry.Form_LogOutPutDeScrembler);
    registry.Form_log_chat->raise();
    return Save(*form, out, QStringLiteral("main-window-logs-pinned.png")) && ok;
}

bool SameRegister(const TForm_scrembler& scrembler, const TForm_descrembler& descrembler)
{
    for (int i = 0; i < 8; ++i)
        if (scrembler.JvLED_r[i]->Status() != descrembler.JvLED_r[i]->Status())
            return false;
    return true;
}

// A line scrambled with animation, stopped in the pause after the fifth
// step of its fourth character: by then the descrambler has taken every
// bit sent and shows the same register.
bool ShootScremblerMidByte(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(kTallWindow);
    for (QAction* action : { form->AScrembler, form->ADeScrembler, form->ALIS, form->ALOS, form->ALOD })
        action->trigger();
    TWindowRegistry& registry = form->Registry();
    TForm_scrembler* scrembler = registry.Form_scrembler;
    TForm_descrembler* descrembler = registry.Form_descrembler;
    scrembler->move(0, 0);
    descrembler->move(scrembler->frameGeometry().right() + 4, 0);

    // The two logs of the bit stream, pinned and stacked on the right.
    TForm_LogOutPutScrembler* sent = registry.Form_LogOutPutScrembler;
    TForm_LogOutPutDeScrembler* received = registry.Form_LogOutPutDeScrembler;
    form->Strip().Pin(sent);
    form->Strip().Pin(received);
    form->addDockWidget(Qt::RightDockWidgetArea, sent);
    form->splitDockWidget(sent, received, Qt::Vertical);
    form->resizeDocks(
        { sent }, { form->width() - descrembler->frameGeometry().right() - 12 }, Qt::Horizontal);

    scrembler->JvSpinEdit_Start_Reg->SetValue(kStartReg);
    descrembler->JvSpinEdit_Start_Reg->SetValue(kStartReg);
    scrembler->CheckBox_animation->setChecked(true);
    const QString line = QCoreApplication::translate("Screenshots", "Привет");
    bool shot = false;
    bool ok = false;
    int steps = 0;
    scrembler->SetPause([&](std::chrono::milliseconds) {
        if (shot || ++steps != 3 * 8 + 5)
            return;
        shot = true;
        if (!WaitFor([&] {
                return descrembler->Memo1->toPlainText() == line.left(3)
                    && SameRegister(*scrembler, *descrembler);
            }))
            Fail("the descrambler did not follow the scrambler");
        else
            ok = Save(*form, out, QStringLiteral("scrambler-and-descrambler.png"));
    });
    scrembler->Edit1->setText(line);
    PressEnter(scrembler->Edit1);
    if (!WaitFor([&] { return shot && !scrembler->Busy(); }))
        return Fail("the scrambler did not finish its line");
    return ok;
}

bool ShootChat(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(kTallWindow);
    form->AChat->trigger();
    form->ALC->trigger();
    TForm_chat* chat = form->Registry().Form_chat;
    chat->move(8, 8);
    TypeKeys(chat->Edit1, QCoreApplication::translate("Screenshots", "Привет! Как слышно?"));
    PressEnter(chat->Edit1);
    if (!WaitFor([&] { return !chat->Memo1->toPlainText().isEmpty(); }))
        return Fail("the chat line did not come back");
    TypeKeys(chat->Edit1, QCoreApplication::translate("Screenshots", "Слышно хорошо"));
    form->Strip().SlideOut(form->Registry().Form_log_chat, false);
    return Save(*form, out, QStringLiteral("chat-with-log.png"));
}

bool ShootMyCrypt(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow();
    form->AMyCrypt->trigger();
    TForm_mycrypt* mycrypt = form->Registry().Form_mycrypt;
    TypeKeys(mycrypt->Memo_input, QCoreApplication::translate("Screenshots", "Шифр перестановкой"));
    PressEnter(mycrypt->Memo_input);
    TypeKeys(mycrypt->Memo_input, QCoreApplication::translate("Screenshots", "битов"));
    PressEnter(mycrypt->Memo_input);
    mycrypt->Button1->click();
    return Save(*form, out, QStringLiteral("my-cipher.png"));
}

// The channel lab in a lesson: one copy sending to itself from start value
// 1. First a flipped bit spoils one character; then a lost bit, and later a
// repeated one, throw the receiver out of step until new start values and
// a new byte assembly bring it back.
// Self-synchronising, the same faults spoil a few bits only, and the new
// byte assembly alone brings the characters back.
bool ShootChannel(const QDir& out, bool selfSync)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(QSize(1380, 780));
    for (QAction* action : { form->AScrembler, form->ADeScrembler, form->AChannel })
        action->trigger();
    TWindowRegistry& registry = form->Registry();
    TForm_scrembler* scrembler = registry.Form_scrembler;
    TForm_descrembler* descrembler = registry.Form_descrembler;
    TForm_channel* channel = registry.Labs.Find<TForm_channel>();
    scrembler->move(0, 0);
    descrembler->move(scrembler->frameGeometry().right() + 4, 0);
    // The lab over the descrambler's circuit, below its text: wide enough
    // for the tape to show the bits since the fault.
    channel->move(descrembler->x(), descrembler->widget()->y() + descrembler->Memo1->height() + 8);
    // ...and tall enough for the counters below the tape.
    channel->resize(form->MdiArea->viewport()->width() - channel->x(),
        std::max(channel->height(), form->MdiArea->viewport()->height() - channel->y() - 8));
    if (selfSync)
        channel->ComboBox_kind->setCurrentIndex(1);
    const QString prefix = selfSync ? QStringLiteral("channel-selfsync-") : QStringLiteral("channel-");

    // Every datagram that left has come back once the received row reaches
    // the sent row's column, and the counters are drawn once the frame
    // after the last bit is.
    const auto send = [&](const QString& line) {
        scrembler->Edit1->setText(line);
        PressEnter(scrembler->Edit1);
        const QString sent = QCoreApplication::translate("TForm_channel", "Отправлено: %1");
        return WaitFor([&] {
            return !scrembler->Busy()
                && channel->ReceivedTape().EndColumn() == channel->SentTape().EndColumn()
                && channel->Label_sent->text() == sent.arg(form->Link().BitStage().Faults().Counters().Sent);
        });
    };
    // The self-synchronising kind needs no new start values.
    const auto startValues = [&](int value) {
        if (selfSync && value != 1)
            return;
        scrembler->JvSpinEdit_Start_Reg->SetValue(value);
        descrembler->JvSpinEdit_Start_Reg->SetValue(value);
    };

    startValues(1);
    channel->Button_invert->click();
    if (!send(QStringLiteral("AB")))
        return Fail("the flipped line did not arrive");
    bool ok = Save(*form, out, prefix + QStringLiteral("flip.png"));

    channel->Button_lose->click();
    if (!send(QStringLiteral("CD")))
        return Fail("the line after a lost bit did not arrive");
    startValues(7);
    channel->Button_reassembly->click();
    if (!send(QStringLiteral("EF")) || !descrembler->Memo1->toPlainText().endsWith(QStringLiteral("EF\n")))
        return Fail("the realigned line did not arrive");
    ok = Save(*form, out, prefix + QStringLiteral("loss-and-realignment.png")) && ok;

    channel->Button_repeat->click();
    if (!send(QStringLiteral("IJ")))
        return Fail("the line with a repeated bit did not arrive");
    startValues(9);
    channel->Button_reassembly->click();
    if (!send(QStringLiteral("KL")) || !descrembler->Memo1->toPlainText().endsWith(QStringLiteral("KL\n")))
        return Fail("the line after the repeated bit did not arrive");
    return Save(*form, out, prefix + QStringLiteral("repeat.png")) && ok;
}

// A lesson's output log and chat log broken in the cryptanalysis lab: the
// key search, the known-text derivation, the frequency attack and the
// answer.
bool ShootCryptanalysis(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(kTallWindow);
    TWindowRegistry& registry = form->Registry();
    form->AScrembler->trigger();
    form->ALOS->trigger();
    TForm_scrembler* scrembler = registry.Form_scrembler;
    scrembler->JvSpinEdit_Start_Reg->SetValue(77);
    scrembler->Edit1->setText(
        QCoreApplication::translate("Screenshots", "Встречаемся завтра в десять у входа в библиотеку"));
    PressEnter(scrembler->Edit1);
    if (!WaitFor([&] { return !scrembler->Busy(); }))
        return Fail("the scrambler did not finish its line");
    scrembler->close();

    form->AChat->trigger();
    form->ALC->trigger();
    TForm_chat* chat = registry.Form_chat;
    const QString lines[] = {
        QCoreApplication::translate(
            "Screenshots", "Контрольная работа по информатике будет в четверг на третьем уроке."),
        QCoreApplication::translate("Screenshots",
            "Повторите сложение по модулю два и сдвиговые регистры, задачи будут как на прошлом занятии."),
        QCoreApplication::translate(
            "Screenshots", "Кто не успеет сдать работу, придёт после уроков в кабинет номер семь."),
    };
    for (const QString& line : lines) {
        const int before = chat->Memo1->blockCount();
        TypeKeys(chat->Edit1, line);
        PressEnter(chat->Edit1);
        if (!WaitFor([&] { return chat->Memo1->blockCount() > before; }))
            return Fail("the chat line did not come back");
    }
    chat->close();

    form->ACryptanalysis->trigger();
    TForm_cryptanalysis* lab = registry.Labs.Find<TForm_cryptanalysis>();
    lab->move(0, 0);
    TScremblerAttackTab* scremblerTab = lab->TabSheet_scrembler;
    scremblerTab->Button_from_log->click();
    scremblerTab->Button_find->click();
    bool ok = Save(*form, out, QStringLiteral("cryptanalysis-key-search.png"));
    scremblerTab->Edit_known->setText(QCoreApplication::translate("Screenshots", "Встр"));
    scremblerTab->Button_find->click();
    ok = Save(*form, out, QStringLiteral("cryptanalysis-known-text.png")) && ok;

    lab->PageControl1->setCurrentWidget(lab->TabSheet_chat);
    lab->TabSheet_chat->Button_from_log->click();
    ok = Save(*form, out, QStringLiteral("cryptanalysis-frequency.png")) && ok;
    lab->TabSheet_chat->Button_answer->click();
    ok = Save(*form, out, QStringLiteral("cryptanalysis-answer.png")) && ok;

    // Two known characters from the middle of the line: the register and
    // the whole text.
    scremblerTab->Edit_known->setText(QCoreApplication::translate("Screenshots", "за"));
    scremblerTab->SpinEdit_offset->setValue(12);
    lab->PageControl1->setCurrentWidget(lab->TabSheet_complexity);
    lab->TabSheet_complexity->Button_from_known->click();
    lab->TabSheet_complexity->Button_continue->click();
    return Save(*form, out, QStringLiteral("cryptanalysis-complexity.png")) && ok;
}

// A lesson of five tasks composed under "Для учителя", sent to the class
// (here the copy itself), solved in part by the student, and the teacher's
// "Класс" with the results of the student and three others.
bool ShootPracticum(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(kTallWindow);
    form->SetLoggedIn(true, ToWin1251(QCoreApplication::translate("Screenshots", "Дима")));
    TWindowRegistry& registry = form->Registry();
    form->APracticum->trigger();
    TForm_practicum* practicum = registry.Labs.Find<TForm_practicum>();
    practicum->move(0, 0);
    practicum->PageControl->setCurrentIndex(1);
    practicum->Composer->Edit_title->setText(QCoreApplication::translate("Screenshots", "Урок 7: скремблер"));
    const QString sentence = QCoreApplication::translate("Screenshots", "Встречаемся в десять");
    const QString chatLine = QCoreApplication::translate("Screenshots", "Задача решена");
    const auto add = [&](TTaskKind kind, int points) {
        practicum->Composer->ComboBox_kind->setCurrentIndex(practicum->Composer->ComboBox_kind->findData(static_cast<int>(kind)));
        practicum->Composer->SpinEdit_points->setValue(points);
        if (kind == TTaskKind::FindStart) {
            practicum->Composer->Edit_sentence->setText(sentence);
            practicum->Composer->SpinEdit_start->setValue(77);
        }
        if (kind == TTaskKind::ReadChat)
            practicum->Composer->Edit_chat->setText(chatLine);
        practicum->Composer->Button_add->click();
    };
    add(TTaskKind::RegisterStep, 2);
    add(TTaskKind::ByteByHand, 3);
    add(TTaskKind::FindStart, 5);
    add(TTaskKind::ReadChat, 4);
    add(TTaskKind::FindLoss, 3);
    practicum->Composer->ComboBox_kind->setCurrentIndex(0);
    bool ok = Save(*form, out, QStringLiteral("practicum-teacher.png"));

    practicum->Composer->Button_send->click();
    if (!WaitFor([&] { return practicum->Tasks->Session().HasLesson(); }))
        return Fail("the lesson did not come back");
    form->AScrembler->trigger();
    TForm_scrembler* scrembler = registry.Form_scrembler;
    scrembler->JvSpinEdit_Start_Reg->SetValue(77);
    scrembler->Edit1->setText(sentence);
    PressEnter(scrembler->Edit1);
    if (!WaitFor([&] { return !scrembler->Busy(); }))
        return Fail("the scrambler did not finish its line");
    scrembler->close();
    form->AChat->trigger();
    TForm_chat* chat = registry.Form_chat;
    TypeKeys(chat->Edit1, chatLine);
    PressEnter(chat->Edit1);
    if (!WaitFor([&] { return !practicum->Tasks->Session().ChatLines().empty(); }))
        return Fail("the chat line did not come back");
    chat->close();

    // The teacher's class is open before the first check.
    form->AClass->trigger();
    TForm_class* roll = registry.Labs.Find<TForm_class>();
    roll->showMinimized();
    practicum->PageControl->setCurrentIndex(0);
    TPracticumSession& session = practicum->Tasks->Session();
    const TRegisterStep step = RegisterStepOf(session.SeedOf(0));
    QString next;
    for (int k = 7; k >= 0; --k)
        next += QString::number((step.Next >> k) & 1);
    const auto answer = [&](int task, const QString& first, const QString& second = {}) {
        practicum->Tasks->SelectTask(task);
        practicum->Tasks->Edit_answer1->setText(first);
        practicum->Tasks->Edit_answer2->setText(second);
        practicum->Tasks->Button_check->click();
    };
    answer(0, QString::number(step.Output), next);
    answer(2, QStringLiteral("77"));
    answer(1, QStringLiteral("5A"));
    practicum->Tasks->Button_hint->click();
    ok = Save(*form, out, QStringLiteral("practicum-student.png")) && ok;
    answer(0, QString());
    practicum->Tasks->Edit_answer1->setText(QString::number(step.Output));
    practicum->Tasks->Edit_answer2->setText(next);
    ok = Save(*form, out, QStringLiteral("practicum-register-step.png")) && ok;

    roll->showNormal();
    roll->move(practicum->width() / 3, practicum->height() / 3);
    const int port = form->Link().ServicePort();
    const std::uint32_t lesson = session.Lesson().Id();
    struct TOther {
        const char* Name;
        const char* Address;
        int Task;
        bool Right;
        int Points;
    };
    const TOther others[] = {
        { QT_TRANSLATE_NOOP("Screenshots", "Аня"), "127.0.0.2", 1, true, 2 },
        { QT_TRANSLATE_NOOP("Screenshots", "Аня"), "127.0.0.2", 3, true, 5 },
        { QT_TRANSLATE_NOOP("Screenshots", "Борис"), "127.0.0.3", 3, false, 0 },
        { QT_TRANSLATE_NOOP("Screenshots", "Вера"), "127.0.0.4", 2, true, 3 },
        { QT_TRANSLATE_NOOP("Screenshots", "Вера"), "127.0.0.5", 1, true, 2 },
    };
    for (const TOther& other : others) {
        const TLoopbackSocket socket(other.Address);
        socket.SendTo(port, ResultDatagram({ lesson, other.Task, other.Right, other.Points,
            ToWin1251(QCoreApplication::translate("Screenshots", other.Name)) }));
    }
    if (!WaitFor([&] { return roll->Grid->rowCount() == 5; }))
        return Fail("the results did not arrive");
    roll->Grid->sortByColumn(TForm_class::ColPoints, Qt::DescendingOrder);
    roll->Grid->resizeColumnsToContents();
    return Save(*form, out, QStringLiteral("practicum-class.png")) && ok;
}

// The register designer after some steps with Golomb's postulates, its
// state diagram for a polynomial that is not primitive, the combiner
// counting agreements, its correlation attack with the success plot, and
// the linear complexity profile of its keystream beside a random one.
bool ShootRegisters(const QDir& out)
{
    std::unique_ptr<TForm_main> form = LoggedInMainWindow(kTallWindow);
    TWindowRegistry& registry = form->Registry();
    form->findChild<QAction*>(QStringLiteral("ARegisterDesigner"))->trigger();
    auto* designer = registry.Labs.Find<TForm_register_designer>();
    designer->move(0, 0);
    for (int i = 0; i < 24; ++i)
        designer->Button_stepClick();
    bool ok = Save(*form, out, QStringLiteral("register-designer.png"));
    designer->findChild<QSpinBox*>(QStringLiteral("SpinEdit_cells"))->setValue(32);
    ok = Save(*form, out, QStringLiteral("register-32-cells.png")) && ok;
    auto* polynomial = designer->findChild<QLineEdit*>(QStringLiteral("Edit_polynomial"));
    polynomial->setText(QStringLiteral("x^6 + x^3 + 1"));
    designer->Edit_polynomialEntered();
    designer->findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(1);
    ok = Save(*form, out, QStringLiteral("register-states.png")) && ok;
    designer->close();

    form->findChild<QAction*>(QStringLiteral("ACombiner"))->trigger();
    auto* combiner = registry.Labs.Find<TForm_combiner>();
    combiner->move(0, 0);
    combiner->RunSteps(20000);
    ok = Save(*form, out, QStringLiteral("combiner-geffe.png")) && ok;
    auto* pages = combiner->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    pages->setCurrentIndex(1);
    TCorrelationTab& attack = combiner->AttackTab();
    attack.Button_generateClick();
    attack.Button_attackClick();
    if (!WaitFor([&] { return !attack.Running(); }))
        return Fail("the correlation attack did not finish");
    attack.Button_successClick();
    if (!WaitFor([&] { return !attack.Running(); }))
        return Fail("the success plot did not finish");
    ok = Save(*form, out, QStringLiteral("combiner-correlation-attack.png")) && ok;

    pages->setCurrentIndex(0);
    combiner->Button_to_complexityClick();
    // The profile alone at a size that shows it whole.
    const std::vector<std::uint8_t> bits(combiner->KeystreamBits().begin(),
        combiner->KeystreamBits().begin() + std::ptrdiff_t(kMostHandedBits));
    std::vector<TBerlekampMasseyStep> steps;
    BerlekampMassey(bits, &steps);
    TComplexityProfile profile;
    profile.SetNextSeries(TProfileSeries::Combiner);
    profile.ShowSteps(steps);
    profile.Button_randomClick();
    profile.resize(900, 340);
    profile.show();
    return Save(profile, out, QStringLiteral("complexity-profile.png")) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const TInterfaceTranslation translation(
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("ru"));
    InstallApplicationFont();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    QDir().mkpath(out.path());

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    if (!WriteNetCfg())
        return 1;

    bool ok = ShootLogs(out);
    ok = ShootScremblerMidByte(out) && ok;
    ok = ShootChat(out) && ok;
    ok = ShootMyCrypt(out) && ok;
    ok = ShootChannel(out, false) && ok;
    ok = ShootChannel(out, true) && ok;
    ok = ShootCryptanalysis(out) && ok;
    ok = ShootPracticum(out) && ok;
    ok = ShootRegisters(out) && ok;
    return ok ? 0 : 1;
}
