/*
 * Drives the whole program from tests. SetUp clears pending terminate requests and writes the
 * password file before it builds and starts a fresh window flow. Helpers then log in, open working
 * windows from the menu, send keys and mouse moves, and read the message boxes the scripted
 * services recorded. openFromMenu calls login itself, so it expects the password window to be the
 * one showing. expectFailedSavesStoreNothing runs each save fault twice, then checks the messages,
 * the position and the archive size after each failure and after each retry.
 */
#include "support/program.h"

#include "core/app/crypt.h"
#include "core/platform/clock.h"
#include "core/platform/terminate.h"
#include "gui/app/avvio.h"
#include "gui/app/password.h"
#include "gui/widgets/look.h"
#include "support/crashes.h"
#include "support/files.h"
#include "support/messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

void ProgramTest::SetUp()
{
    // Cleared before the flow starts, so the flow begins with no request pending.
    ResetTerminateRequests();
    // Written before the flow is built and started, so the password file is already in place when
    // it starts.
    storePassword(QStringLiteral("LAMPADINAVERDE"));
    flow = std::make_unique<WindowFlow>();
    flow->Start();
}

void ProgramTest::TearDown()
{
    // The flow's windows go here, while the scripted services and the clock seam are still
    // installed.
    flow.reset();
}

void ProgramTest::storePassword(const QString& plain)
{
    // The file is an [Accesso] section whose Valore holds the cipher text in Latin-1, followed by
    // a blank line.
    writeFile(QStringLiteral("unins000.dll"), "[Accesso]\nValore=" + TCrypt::Encripta(plain).toLatin1() + "\n\n");
}

QByteArray ProgramTest::fileBytes(const QString& name) const
{
    return ReadFileBytes(services.path(name));
}

void ProgramTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    WriteFileBytes(services.path(name), bytes);
}

void ProgramTest::login()
{
    TfrmPassword* password = flow->frmPassword();
    // Typed in lower case against the upper-case stored password; the assertion below expects the
    // login to pass anyway.
    Type(password->txtPassword, QStringLiteral("lampadinaverde"));
    password->cmdOK->click();
    ASSERT_FALSE(password->isVisible());
}

void ProgramTest::openFromMenu(const char* picture)
{
    login();
    TfrmAvvio* menu = flow->frmAvvio();
    // Find throws MissingControl when the menu has no control of that name.
    QTest::mouseClick(Find(menu, picture), Qt::LeftButton);
    ASSERT_FALSE(menu->isVisible());
    QWidget* shown = nullptr;
    // Exactly one visible top-level window must remain once the menu hides: a second one fails
    // with "two windows shown", and none fails the ASSERT_NE below.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            ASSERT_EQ(shown, nullptr) << "two windows shown";
            shown = w;
        }
    ASSERT_NE(shown, nullptr);
    Activate(shown);
}

void Type(QWidget* target, const QString& text)
{
    // Printable ASCII goes through keyClick with its Latin-1 key. Any other character is sent with
    // Key_unknown and the character as its text, so the widget still receives it: "è" (U+00E8) is
    // 232, so it takes the second path.
    for (QChar c : text) {
        if (c.unicode() < 128 && c.isPrint())
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Press(QWidget* target, Qt::Key key, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, key, text, Qt::NoModifier);
}

QString ProgramTest::lastMessage() const
{
    return services.dialogs.shown.isEmpty() ? QString() : services.dialogs.shown.last().text;
}

void ProgramTest::expectOnePlainMessage(const QString& text, const QString& owner) const
{
    // On a wrong count, the last box's text is printed, to show which one came up.
    ASSERT_EQ(services.dialogs.shown.size(), 1) << lastMessage().toStdString();
    EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Plain);
    EXPECT_EQ(services.dialogs.shown[0].text, text);
    EXPECT_EQ(services.dialogs.shown[0].owner, owner);
}

void ProgramTest::expectFailedSavesStoreNothing(const QString& archive, int recordSize, MsgKind kind,
                                                const std::function<void()>& newRecord,
                                                const std::function<void()>& save,
                                                const std::function<QString()>& position)
{
    // The count before any attempt, taken from the file size: 360 bytes of 120-byte records gives
    // 3.
    qint64 records = fileBytes(archive).size() / recordSize;
    // The outer loop runs every fault first with cutting back working and then with it failing
    // too.
    for (const bool cutBackFails : {false, true})
        for (const OneFault& fault : kSaveFaults) {
            SCOPED_TRACE(testing::Message() << "step " << int(fault.step) << ", error " << fault.error
                                            << (cutBackFails ? ", cutting back fails too" : ""));
            newRecord();
            // Cleared after newRecord, so only the boxes shown by this save are counted.
            services.dialogs.shown.clear();
            {
                // The fault is lifted when this scope ends, before the checks read the file;
                // spent() confirms that the save actually hit the fault.
                OneFaultScope failing(services.path(archive), fault, cutBackFails);
                save();
                ASSERT_TRUE(failing.spent());
            }
            ASSERT_EQ(services.dialogs.shown.size(), 1);
            EXPECT_EQ(services.dialogs.shown[0].kind, kind);
            EXPECT_EQ(services.dialogs.shown[0].text, kAccess);
            EXPECT_TRUE(position().isEmpty());
            // A record that could not be cut back stays in the file until
            // its journal takes it out, at the next opening.
            if (!cutBackFails) {
                EXPECT_EQ(fileBytes(archive).size(), records * recordSize);
            }

            // The retry runs without a fault and must add exactly one record. From 3 records, the
            // position must read "4" and the file must hold 4 × recordSize bytes.
            save();
            EXPECT_EQ(lastMessage(), kAppended);
            ++records;
            EXPECT_EQ(position(), QString::number(records));
            EXPECT_EQ(fileBytes(archive).size(), records * recordSize);
            EXPECT_FALSE(QFileInfo::exists(services.path(archive + QStringLiteral("-journal"))));
        }
}

void MoveOver(QWidget* target)
{
    // The move goes to (2,2) inside the target, with the matching global position, and no buttons
    // held.
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void Activate(QWidget* window)
{
    window->activateWindow();
    // activateWindow asks the window system; setActiveWindow makes Qt treat the window as active
    // at once. The wait below gives up after one second, and its result is discarded.
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 1000);
}

QWidget* Focused(QWidget* window)
{
    return window->focusWidget();
}

ShownHelp HelpShownBy(ScriptedServices& services, const std::function<void()>& open)
{
    ShownHelp help;
    // Queued before open() runs, so the modal window that open() shows is handed to this handler
    // instead of running. Capturing help by reference holds because the handler runs inside
    // open(). Paragraphs are split at CRLF CRLF. If no modal window opens, the handler stays
    // queued and the ScriptedServices destructor reports it.
    services.onNextModal([&](QDialog* d) {
        help.owner = d->parent();
        help.title = Find<QLabel>(d, "lblTitolo")->text();
        help.paragraphs = Look::MemoText(Find<QPlainTextEdit>(d, "txtGuida")).split(QStringLiteral("\r\n\r\n"));
    });
    open();
    return help;
}
