/*
 * Tests the four check windows that the address-book card opens for the tax code, the VAT number,
 * the credit card and the IBAN. Every test goes through check(): it fills the card field, arms a
 * hook for the next modal dialog, clicks the field's button, and hands the shown window and its
 * single edit to a lambda. After the click it asserts that the window opened, has been destroyed,
 * and left the card's text as it was. Messages the windows raise are collected in
 * services.dialogs.shown, which tests clear per case. Cases sit in tables walked under
 * SCOPED_TRACE, so a failure names its button and input.
 */
#include "gui/addressbook/controlla.h"
#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/widgets/picture.h"
#include "support/program.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A card field, the button beside it, and the check window that it opens.
struct Opener {
    const char* button;
    // A pointer to member rather than a widget pointer, so the constants can be built before any
    // window exists and applied to whichever card SetUp obtains, through w->*field.
    QLineEdit* TfrmEsecutori::*field;
};
// The button string is an object name looked up with Find, so it must match the name the card
// gives its button.
const Opener kCodFisc{"btnCodFisc", &TfrmEsecutori::txtCodFisc};
const Opener kPartitaIva{"btnPartitaIva", &TfrmEsecutori::txtPartitaIva};
const Opener kCarta{"btnCarta", &TfrmEsecutori::txtCarta};
const Opener kIban{"btnIban", &TfrmEsecutori::txtIban};

QString S(const char* utf8)
{
    // The literals below carry accented letters such as "è" written as UTF-8; decoding them as
    // UTF-8 keeps the exact comparisons with the windows' texts valid.
    return QString::fromUtf8(utf8);
}

// These warnings are held by reference in the table of
// InputWarningsKeepTheWindowOpenWithTheFocusInTheEdit, so they live at namespace scope and outlive
// every case.
const QString kCodFiscLength = S("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kPartitaIvaLength = S("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kCartaEmpty =
    S("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kIbanLength = S("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");

} // namespace

class CheckWindows : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A fatal failure here stops the test before its body runs, so no test works on a card
        // that failed to open.
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgAnagrafica"));
        w = flow->frmEsecutori();
    }

    // Puts a text into the card field, presses its button and hands the
    // window that opens, with its edit, to the test while it is shown.
    void check(const Opener& o, const QString& cardText, const std::function<void(CheckWindow*, QLineEdit*)>& inside)
    {
        (w->*o.field)->setText(cardText);
        // Set only inside the hook, so a click that shows no modal dialog fails at the check after
        // the click instead of passing with nothing tested.
        bool opened = false;
        // The hook must be armed before the click: the check after mouseClick expects it to have
        // already run while the window was shown.
        services.onNextModal([&](QDialog* d) {
            opened = true;
            auto* window = qobject_cast<CheckWindow*>(d);
            // An ASSERT inside the lambda returns from the lambda only; opened is already true, so
            // the test goes on with the failure recorded.
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(d->parent(), w);
            EXPECT_TRUE(d->isVisible());
            // A QPointer, which Qt nulls when the window is destroyed; the isNull check after the
            // click relies on that to prove the window was freed.
            window_ = window;
            const QList<QLineEdit*> edits = d->findChildren<QLineEdit*>();
            // Each check window is expected to hold exactly one edit, the one handed to the test.
            ASSERT_EQ(edits.size(), 1);
            inside(window, edits[0]);
        });
        QTest::mouseClick(Find(w, o.button), Qt::LeftButton);
        EXPECT_TRUE(opened);
        // Every press frees its window; nothing comes back to the card.
        EXPECT_TRUE(window_.isNull());
        EXPECT_EQ((w->*o.field)->text(), cardText);
    }

    // Gives an empty string when no modal was recorded, so a comparison fails instead of reading
    // past an empty list.
    QString lastClass() const { return services.modalClasses.isEmpty() ? QString() : services.modalClasses.last(); }

    // Set once in SetUp and shared by every case of a test.
    TfrmEsecutori* w = nullptr;

private:
    QPointer<CheckWindow> window_;
};

// Blanks at either end are trimmed, but a blank inside is kept. A tax-code field that holds only
// digits opens the VAT window instead: " 01114601006 " and even the 16 digits of
// "1234567890123456" go there. "12345678901A" has a letter, so it stays in the tax-code window.
TEST_F(CheckWindows, EachButtonOpensItsWindowOnTheTrimmedField)
{
    const struct {
        const Opener& opener;
        const char* card;
        const char* window;
        const char* edit;
        const char* text;
    } cases[] = {
        {kCodFisc, "", "TfrmCodFisc", "txtCodFisc", ""},
        {kCodFisc, " rssmra85t10a56 ", "TfrmCodFisc", "txtCodFisc", "rssmra85t10a56"},
        {kCodFisc, "123 456", "TfrmCodFisc", "txtCodFisc", "123 456"},
        {kCodFisc, "12345678901A", "TfrmCodFisc", "txtCodFisc", "12345678901A"},
        // Digits only: the VAT window, with every digit, up to the 16 a tax code holds.
        {kCodFisc, " 01114601006 ", "TfrmPartitaIva", "txtPartitaIva", "01114601006"},
        {kCodFisc, "1234567890123456", "TfrmPartitaIva", "txtPartitaIva", "1234567890123456"},
        {kPartitaIva, "01114601006", "TfrmPartitaIva", "txtPartitaIva", "01114601006"},
        {kCarta, "  4111 1111 1111 1111 ", "TfrmCarta", "txtNumero", "4111 1111 1111 1111"},
        {kIban, " GB82 WEST 1234 5698 7654 ", "TfrmIban", "txtIban", "GB82 WEST 1234 5698 7654"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener.button) + " on \"" + c.card + "\"");
        check(c.opener, S(c.card), [&](CheckWindow* d, QLineEdit* edit) {
            EXPECT_EQ(d->objectName(), QLatin1String(c.window));
            EXPECT_EQ(edit->objectName(), QLatin1String(c.edit));
            EXPECT_EQ(edit->text(), S(c.text));
            EXPECT_EQ(d->focusWidget(), edit);
            // Closing through Chiudi gives no verdict, so no message is expected at the end of the
            // test.
            d->btnChiudi->click();
            EXPECT_FALSE(d->isVisible());
        });
        // The class recorded last for the modal must name the window the case expects.
        EXPECT_EQ(lastClass(), QLatin1String(c.window));
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(CheckWindows, InputWarningsKeepTheWindowOpenWithTheFocusInTheEdit)
{
    const struct {
        const Opener& opener;
        const char* card;
        const QString& warning;
    } cases[] = {
        {kCodFisc, "", kCodFiscLength},
        {kCodFisc, "RSSMRA85T10A562", kCodFiscLength},
        {kCodFisc, "1234567890123456", kPartitaIvaLength}, // judged as a VAT number
        {kPartitaIva, "0111460100", kPartitaIvaLength},
        {kCarta, "", kCartaEmpty},
        {kIban, "IT60X054281110100000012345", kIbanLength},
        {kIban, "GB82WEST12345698765432", kIbanLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener.button) + " on \"" + c.card + "\"");
        // Cleared per case, so the single-message checks count only what this case raised.
        services.dialogs.shown.clear();
        check(c.opener, S(c.card), [&](CheckWindow* d, QLineEdit* edit) {
            // The focus is moved away first, so the later check proves the warning sends it back
            // to the edit rather than that it never left.
            d->btnChiudi->setFocus();
            d->btnControlla->click();
            ASSERT_EQ(services.dialogs.shown.size(), 1);
            EXPECT_EQ(services.dialogs.shown[0].kind, MsgKind::Warning);
            EXPECT_EQ(services.dialogs.shown[0].text, c.warning);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), edit);
            // The user may then correct the value; here the window is closed.
            d->btnChiudi->click();
            EXPECT_FALSE(d->isVisible());
        });
        // Still one after Chiudi: closing the window adds no message.
        EXPECT_EQ(services.dialogs.shown.size(), 1);
    }
}

TEST_F(CheckWindows, VerdictClosesTheWindowAndTheCardKeepsItsValue)
{
    // Each case appends its own office name to this prefix. The all-zero VAT number expects only
    // the closing full stop.
    const QString vatValid = S("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                               "dall'Ufficio IVA del Comune di ");
    // Each case expects exactly one message, with its kind and its exact text.
    const struct {
        const Opener& opener;
        const char* card;
        const char* typed; // replaces the text of the check window; nullptr: none
        MsgKind kind;
        QString message;
    } cases[] = {
        {kCodFisc, "RSSMRA85T10A562Z", "rssmra85t10a562s", MsgKind::Information,
         S("Il codice fiscale digitato è VALIDO.")},
        {kCodFisc, "RSSMRA85T10A562S", "RSSMRA85T10A526S", MsgKind::Warning,
         S("Attenzione: il codice fiscale digitato è ERRATO.")},
        {kCodFisc, "00488410010", nullptr, MsgKind::Information, vatValid + S("Torino.")},
        {kPartitaIva, "01114601007", "01114601006", MsgKind::Information, vatValid + S("Roma 2.")},
        {kPartitaIva, "00000000000", nullptr, MsgKind::Information, vatValid + S(".")},
        {kPartitaIva, "01114601006", "01114601060", MsgKind::Warning,
         S("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
           "informazioni relative all'Ufficio IVA che lo ha rilasciato.")},
        {kCarta, "", "378282246310005", MsgKind::Information,
         S("Il numero di carta di credito 378282246310005 risulta valido.\r\n\r\nLa carta di credito è del tipo "
           "American Express.")},
        {kCarta, "3211111111111112", nullptr, MsgKind::Warning,
         S("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni "
           "relative al tipo di carta di credito.")},
        {kIban, "GB82 WEST 1234 5698 7654 32", nullptr, MsgKind::Information, S("L'IBAN digitato è VALIDO.")},
        {kIban, "", "it60x0542811101000000123456", MsgKind::Information, S("L'IBAN digitato è VALIDO.")},
        {kIban, "IT60X0542811101000000123456", "IT60X0542811101000000124356", MsgKind::Warning,
         S("Attenzione: l'IBAN digitato è ERRATO!")},
        {kIban, "IT60-X054281110100000012345", nullptr, MsgKind::Warning, S("Attenzione: l'IBAN digitato è ERRATO!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener.button) + " on \"" + c.card + "\"");
        services.dialogs.shown.clear();
        check(c.opener, S(c.card), [&](CheckWindow* d, QLineEdit* edit) {
            if (c.typed) {
                // Selected first so the typed text replaces the card's value instead of joining
                // it.
                edit->selectAll();
                Type(edit, S(c.typed));
            }
            d->btnControlla->click();
            // A verdict closes the window whether the value is valid or wrong. The message is
            // counted after check() returns.
            EXPECT_FALSE(d->isVisible());
        });
        ASSERT_EQ(services.dialogs.shown.size(), 1);
        EXPECT_EQ(services.dialogs.shown[0].kind, c.kind);
        EXPECT_EQ(services.dialogs.shown[0].text, c.message);
    }
}

// Tax code and IBAN stop at 16 and 27 characters, and the "à" of "città" stays lower-case. The VAT
// and card windows keep digits only, up to 11 and 30 of them.
TEST_F(CheckWindows, TypingFollowsEachWindowsKeyRules)
{
    const struct {
        const Opener& opener;
        const char* typed;
        const char* shown;
    } cases[] = {
        // Tax code and IBAN: every key, upper-cased and trimmed after each release.
        {kCodFisc, "rssmra85t10a562s", "RSSMRA85T10A562S"},
        {kCodFisc, " ab cd ", "ABCD"},
        {kCodFisc, "RSSMRA85T10A562SXYZ", "RSSMRA85T10A562S"},
        {kCodFisc, "città", "CITTà"},
        {kIban, "it60x0542811101000000123456", "IT60X0542811101000000123456"},
        {kIban, "IT60X0542811101000000123456789", "IT60X0542811101000000123456"},
        {kIban, "gb82-west", "GB82-WEST"},
        // VAT and card numbers: digits only; letters, blanks and signs are ignored.
        {kPartitaIva, "01a1 14-601006", "01114601006"},
        {kPartitaIva, "0111460100612", "01114601006"},
        {kCarta, "4111 1111x1111-1111", "4111111111111111"},
        {kCarta, "1234567890123456789012345678901234", "123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener.button) + " typing \"" + c.typed + "\"");
        // An empty card field, so the edit shows only what the case types.
        check(c.opener, QString(), [&](CheckWindow* d, QLineEdit* edit) {
            Type(edit, S(c.typed));
            EXPECT_EQ(edit->text(), S(c.shown));
            d->btnChiudi->click();
        });
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(CheckWindows, AnyKeyReleaseRewritesTheTextTheCardPassedIn)
{
    const struct {
        const Opener& opener;
        const char* card;
        const char* released; // after the release of the right arrow
    } cases[] = {
        {kCodFisc, "rssmra85t10a56", "RSSMRA85T10A56"},
        {kIban, "gb82 west 1234", "GB82 WEST 1234"},
        {kCarta, "4111 abc", "4111 ABC"},
        {kPartitaIva, "12 ab", "12 ab"}, // the VAT edit has no rewriting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener.button);
        check(c.opener, S(c.card), [&](CheckWindow* d, QLineEdit* edit) {
            EXPECT_EQ(edit->text(), S(c.card));
            // The right arrow changes no text by itself, so any difference must come from the
            // rewriting done on the key's release. The card window upper-cases "abc" there even
            // though typing would refuse letters.
            Press(edit, Qt::Key_Right);
            EXPECT_EQ(edit->text(), S(c.released));
            d->btnChiudi->click();
        });
    }
}

TEST_F(CheckWindows, DigitWindowsKeepTheEditingKeys)
{
    // Both digit windows are checked, since each filters keys and must still let the editing keys
    // through.
    for (const Opener* o : {&kPartitaIva, &kCarta}) {
        SCOPED_TRACE(o->button);
        check(*o, QStringLiteral("12345"), [&](CheckWindow* d, QLineEdit* edit) {
            // The cursor goes to the end without a selection. Traced: at 5, two Lefts leave it at
            // 3, Backspace drops "3", Delete drops "4", Right returns to the end, and "9" is
            // appended.
            edit->end(false);
            Press(edit, Qt::Key_Left);
            Press(edit, Qt::Key_Left);
            Press(edit, Qt::Key_Backspace);
            EXPECT_EQ(edit->text(), QStringLiteral("1245"));
            Press(edit, Qt::Key_Delete);
            EXPECT_EQ(edit->text(), QStringLiteral("125"));
            Press(edit, Qt::Key_Right);
            Type(edit, QStringLiteral("9"));
            EXPECT_EQ(edit->text(), QStringLiteral("1259"));
            // Tab still moves on to the button.
            Press(edit, Qt::Key_Tab);
            EXPECT_EQ(d->focusWidget(), d->btnControlla);
            d->btnChiudi->click();
        });
    }
}

TEST_F(CheckWindows, PastedTextObeysTheRulesOfTyping)
{
    const struct {
        const Opener& opener;
        const char* card;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {kCodFisc, "", "  rssmra85t10a562s  ", "RSSMRA85T10A562S"},
        {kCodFisc, "", "RSSMRA85T10A562S and more", "RSSMRA85T10A562S"},
        {kCodFisc, "RSSMRA85T10A562S", "X", "RSSMRA85T10A562S"}, // full: nothing more goes in
        {kPartitaIva, "", "IT 01114601006", "01114601006"},
        {kPartitaIva, "", "0111460100612345", "01114601006"},
        {kPartitaIva, "123", "abc", "123"},
        {kCarta, "", "4111-1111-1111-1111", "4111111111111111"},
        {kCarta, "", "Carta n. 5555 5555 5555 4444 scad. 12/28", "55555555555544441228"},
        {kIban, "", "  gb82 west 1234 5698 7654 32 ", "GB82 WEST 1234 5698 7654 32"},
        {kIban, "", "IT60X0542811101000000123456789", "IT60X0542811101000000123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opener.button) + " pasting \"" + c.pasted + "\"");
        check(c.opener, S(c.card), [&](CheckWindow* d, QLineEdit* edit) {
            // The cursor sits at the end, so pasted text is appended to the card's value.
            edit->end(false);
            QApplication::clipboard()->setText(S(c.pasted));
            edit->paste();
            EXPECT_EQ(edit->text(), S(c.shown));
            d->btnChiudi->click();
        });
    }
}

TEST_F(CheckWindows, ALongerTextFromTheCardCanShrinkButNotGrow)
{
    // Sixteen digits reach the VAT window, past its 11. Typing or pasting adds nothing more, while
    // Backspace still removes one, leaving 15.
    check(kCodFisc, QStringLiteral("1234567890123456"), [&](CheckWindow* d, QLineEdit* edit) {
        EXPECT_EQ(d->objectName(), QStringLiteral("TfrmPartitaIva"));
        edit->end(false);
        Type(edit, QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("7"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("1234567890123456"));
        Press(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("123456789012345"));
        d->btnChiudi->click();
    });
}

TEST_F(CheckWindows, ReturnGoesToControllaWhichReturnThenPresses)
{
    for (const Opener* o : {&kCodFisc, &kPartitaIva, &kCarta, &kIban}) {
        SCOPED_TRACE(o->button);
        services.dialogs.shown.clear();
        check(*o, QString(), [&](CheckWindow* d, QLineEdit* edit) {
            // Return in the edit only moves the focus to Controlla. No check runs, so no message
            // appears.
            Press(edit, Qt::Key_Return);
            EXPECT_EQ(d->focusWidget(), d->btnControlla);
            EXPECT_TRUE(services.dialogs.shown.isEmpty());
            EXPECT_TRUE(edit->text().isEmpty());
            // Return on Controlla presses it. The empty value then gives one warning, and the
            // window stays open.
            Press(d->btnControlla, Qt::Key_Return);
            // An empty value: the warning, and the focus back in the edit.
            EXPECT_EQ(services.dialogs.shown.size(), 1);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), edit);
            d->btnChiudi->click();
        });
    }
}

TEST_F(CheckWindows, EscapeClosesWithoutAVerdict)
{
    for (const Opener* o : {&kCodFisc, &kPartitaIva, &kCarta, &kIban}) {
        SCOPED_TRACE(o->button);
        check(*o, QStringLiteral("123"), [&](CheckWindow* d, QLineEdit* edit) {
            // Escape closes the window the way Chiudi does, with no message.
            Press(edit, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
        });
    }
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(CheckWindows, FrameLayout)
{
    const struct {
        const Opener& opener;
        const char* caption;
        const char* instruction;
        // Client and panel sizes plus the geometry of each part, per window. The IBAN window is
        // wider and taller than the other three.
        QSize client, panel;
        QRect container, logo;
        QPoint title;
        QRect strip, edit;
        QPoint controlla, chiudi;
        const char* banner;
    } cases[] = {
        {kCodFisc,
         " Controllo codice fiscale",
         "Immettere il codice fiscale e premere il pulsante di controllo.",
         {478, 254},
         {453, 222},
         {8, 8, 437, 169},
         {16, 16, 421, 73},
         {16, 95},
         {16, 118, 421, 50},
         {26, 128, 233, 28},
         {268, 128},
         {170, 184},
         ":/art/controlla/codfisc.svg"},
        {kPartitaIva,
         " Controllo partita IVA",
         "Immettere il numero di partita IVA e premere il pulsante di controllo.",
         {480, 254},
         {453, 222},
         {8, 8, 437, 169},
         {16, 16, 421, 73},
         {16, 95},
         {16, 118, 421, 50},
         {26, 128, 233, 28},
         {268, 128},
         {170, 184},
         ":/art/controlla/partitaiva.svg"},
        {kCarta,
         " Controllo carta di credito",
         "Immettere il numero di carta di credito e premere il pulsante di controllo.",
         {519, 254},
         {490, 222},
         {8, 8, 473, 169},
         {16, 16, 457, 73},
         {16, 95},
         {16, 118, 457, 50},
         {26, 128, 271, 28},
         {304, 128},
         {186, 184},
         ":/art/controlla/carta.svg"},
        {kIban,
         " Controllo IBAN",
         "Immettere l'IBAN e premere il pulsante di controllo.",
         {608, 270},
         {577, 238},
         {8, 8, 561, 185},
         {16, 16, 545, 85},
         {16, 111},
         {16, 134, 545, 50},
         {26, 144, 359, 28},
         {392, 144},
         {232, 200},
         ":/art/controlla/iban.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener.button);
        check(c.opener, QString(), [&](CheckWindow* d, QLineEdit* edit) {
            EXPECT_EQ(d->windowTitle(), QLatin1String(c.caption));
            // The window has no close button in its title bar, so Chiudi and Escape are the ways
            // to close it.
            EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(d->size(), c.client);
            // Equal minimum and maximum sizes keep the window from being resized.
            EXPECT_EQ(d->minimumSize(), d->maximumSize());
            EXPECT_EQ(d->panContainer->size(), c.panel);
            // Centred, to the pixel an odd difference allows.
            EXPECT_LE((d->panContainer->geometry().center() - d->rect().center()).manhattanLength(), 2);
            EXPECT_EQ(d->shpContainer->geometry(), c.container);
            EXPECT_EQ(d->imgLogo->geometry(), c.logo);
            EXPECT_EQ(d->imgLogo->resource(), QLatin1String(c.banner));
            EXPECT_EQ(d->lblTitolo->text(), QLatin1String(c.instruction));
            EXPECT_EQ(d->lblTitolo->pos(), c.title);
            EXPECT_EQ(d->lblTitolo->font().family(), QStringLiteral("Arial"));
            EXPECT_EQ(d->shpCodFisc->geometry(), c.strip);
            EXPECT_EQ(edit->geometry(), c.edit);
            EXPECT_EQ(edit->font().family(), QStringLiteral("Courier New"));
            EXPECT_EQ(edit->font().pixelSize(), 20);
            EXPECT_TRUE(edit->font().bold());
            EXPECT_EQ(d->btnControlla->geometry(), QRect(c.controlla, QSize(160, 28)));
            EXPECT_EQ(d->btnControlla->text(), QStringLiteral("Controlla"));
            EXPECT_EQ(d->btnChiudi->geometry(), QRect(c.chiudi, QSize(116, 28)));
            EXPECT_EQ(d->btnChiudi->text(), QStringLiteral("Chiudi"));
            // Both buttons share the hand cursor and the same font family.
            for (QPushButton* b : {d->btnControlla, d->btnChiudi}) {
                EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
                EXPECT_EQ(b->font().family(), QStringLiteral("Verdana"));
            }
            // Tab order: the edit, "Controlla", "Chiudi".
            EXPECT_EQ(edit->nextInFocusChain(), d->btnControlla);
            EXPECT_EQ(d->btnControlla->nextInFocusChain(), d->btnChiudi);
            // The grey box lies behind the strip, the strip behind the edit.
            const QObjectList order = d->panContainer->children();
            EXPECT_LT(order.indexOf(d->shpContainer), order.indexOf(d->shpCodFisc));
            EXPECT_LT(order.indexOf(d->shpCodFisc), order.indexOf(edit));
            d->btnChiudi->click();
        });
    }
}
