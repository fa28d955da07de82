/*
 * Checks where each dialog appears when it is shown. For every case, an owner widget is placed at
 * a fixed spot away from the middle of the primary screen. The dialog is then built with that
 * owner as parent and shown. The centre of its frame is compared with one of two points: the
 * centre of the screen's available area, or the centre of the owner's frame. One pixel of slack is
 * allowed on each axis.
 */
#include "gui/addressbook/controlla.h"
#include "gui/app/allegacartella.h"
#include "gui/app/guida.h"
#include "gui/app/info.h"
#include "gui/app/splash.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The help, about, attachments and check windows open in the middle of the screen,
// wherever their owner stands; the credits window opens over its owner.
TEST(DialogPlacement, WindowsOpenCentredOnTheScreenOrOverTheirOwner)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // Far from the middle of the screen; the large one leaves room for the
    // credits window all around it.
    const QRect smallOwner(available.topLeft(), QSize(300, 200));
    const QRect largeOwner(available.topLeft() + QPoint(100, 40), QSize(700, 540));
    // The large owner must lie wholly inside the available area, and its centre must differ from
    // the screen's. Otherwise both expected centres could coincide, and a dialog placed by the
    // wrong rule would still pass.
    ASSERT_TRUE(available.contains(largeOwner));
    ASSERT_NE(largeOwner.center(), available.center());

    struct Case {
        const char* window;
        std::function<QDialog*(QWidget*)> create;
        QRect owner;
        bool overOwner;
    };
    const Case cases[] = {
        {"help", [](QWidget* o) { return new TfrmGuida(o); }, smallOwner, false},
        {"help", [](QWidget* o) { return new TfrmGuida(o); }, largeOwner, false},
        {"about", [](QWidget* o) { return new TfrmInfo(o); }, smallOwner, false},
        {"attachments", [](QWidget* o) { return new TfrmAllegaCartella(o, {}); }, largeOwner, false},
        {"attachments", [](QWidget* o) { return new TfrmAllegaCartella(o, {}); }, smallOwner, false},
        {"tax-code check", [](QWidget* o) { return new TfrmCodFisc(o); }, largeOwner, false},
        {"IBAN check", [](QWidget* o) { return new TfrmIban(o); }, smallOwner, false},
        {"credits", [](QWidget* o) { return new TfrmSplash(o); }, largeOwner, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        // The dialog is declared after the owner, so it is destroyed first at the end of each
        // iteration, and the owner never deletes it again as a child.
        std::unique_ptr<QDialog> dialog(c.create(&owner));
        dialog->show();
        const QPoint expected = c.overOwner ? owner.frameGeometry().center() : available.center();
        const QPoint centre = dialog->frameGeometry().center();
        // The pixel of slack covers the half pixel lost when a frame of odd width or height is
        // centred.
        EXPECT_LE(std::abs(centre.x() - expected.x()), 1) << centre.x() << " instead of " << expected.x();
        EXPECT_LE(std::abs(centre.y() - expected.y()), 1) << centre.y() << " instead of " << expected.y();
        EXPECT_EQ(dialog->screen(), screen);
    }
}
