/*
 * Checks that each text field on the card and slip windows is limited to the room of the record
 * field it shows, and that pasting keeps to that limit and to the field's digit rule. roomOf finds
 * the record field whose name matches a control after its "txt" prefix, and each test compares the
 * rule's maxLength with it. checkPaste then drives one QLineEdit through the clipboard with
 * too-long, exact and one-more pastes, refused text for digit fields, and program-set text that
 * runs past the room. The last two tests paste with Ctrl+V into the holder field and paste paths
 * into the year, then check that no file appears inside or outside the folder.
 */
#include "core/addressbook/cardentry.h"
#include "core/slips/schedabollettino.h"
#include "core/slips/slipentry.h"
#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/slips/bollettino.h"
#include "support/program.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// The room of the record field a control shows ("txt" + the field's name).
template <typename Rec>
int roomOf(const QString& control)
{
    // Compares the control's name with "txt" plus each field's name. A control with no matching
    // field falls through to -1, which the slip test reads as the year.
    for (int i = 0; i < Rec::kFieldCount; ++i) {
        const auto f = typename Rec::Field(i);
        // The field name is wrapped together with its size, so the comparison does not rely on a
        // terminating zero.
        if (control == QStringLiteral("txt") + QLatin1String(Rec::Name(f).data(), qsizetype(Rec::Name(f).size())))
            return Rec::Room(f);
    }
    return -1;
}

// Goes through the system clipboard and QLineEdit::paste, so the edit applies its own limits as it
// would for a user's paste. Whatever the clipboard held before is overwritten.
void paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->paste();
}

} // namespace

class Fields : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        login();
    }
    // Pasted text keeps to the field's rule: what goes past the room is left
    // out, as when typing; a wrong character and nothing of it goes in.
    void checkPaste(QWidget* window, const FieldRule& rule)
    {
        SCOPED_TRACE(rule.control.toStdString());
        // The control is looked up by object name. For a compound control, the edit is searched
        // for among its children.
        QWidget* control = Find(window, rule.control.toLatin1().constData());
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (!edit)
            edit = control->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Digit fields are filled with '7' and the others with 'a', so the fill itself is never
        // refused by the character rule.
        const QChar fill = rule.digitsOnly ? QLatin1Char('7') : QLatin1Char('a');
        edit->clear();
        // With a room of 34, pasting 35 characters must leave exactly 34: only the excess is
        // dropped, not the whole paste.
        paste(edit, QString(rule.maxLength + 1, fill));
        EXPECT_EQ(edit->text(), QString(rule.maxLength, fill));
        edit->clear();
        paste(edit, QString(rule.maxLength, fill));
        EXPECT_EQ(edit->text(), QString(rule.maxLength, fill));
        // A full field takes nothing more, so one extra character leaves the length at maxLength.
        paste(edit, QString(fill));
        EXPECT_EQ(edit->text().size(), rule.maxLength);
        if (rule.digitsOnly) {
            edit->clear();
            // Each string holds at least one character that is not an ASCII digit, and the last is
            // a digit from another script. After all five pastes the field must still be empty.
            for (const char* refused : {"1a", "-5", "1 2", "3,50", "٣"})
                paste(edit, QString::fromUtf8(refused));
            EXPECT_EQ(edit->text(), QString());
            // Two plain digits are accepted, which shows the field was not simply blocked.
            paste(edit, QStringLiteral("12"));
            EXPECT_EQ(edit->text(), QStringLiteral("12"));
        }
        // What the program itself puts in is never cut; the user may shorten
        // it but paste nothing more into it.
        const QString longer(rule.maxLength + 5, QLatin1Char('x'));
        edit->setText(longer);
        EXPECT_EQ(edit->text(), longer);
        // Puts the cursor at the end so a paste would append, then checks that it is refused while
        // the text is over the room.
        edit->end(false);
        paste(edit, QString(fill));
        EXPECT_EQ(edit->text(), longer);
        edit->backspace();
        EXPECT_EQ(edit->text(), longer.chopped(1));
        edit->clear();
    }
};

TEST_F(Fields, EveryCardFieldTakesItsRoomFromTheRecordAndHoldsItForPastedText)
{
    flow->frmAvvio()->imgAnagraficaClick();
    // The rule count must equal kCardTextFields, so a card field missing from the rule list fails
    // here instead of being skipped by the loop.
    ASSERT_EQ(CardFieldRules().size(), std::size_t(kCardTextFields));
    for (const FieldRule& rule : CardFieldRules()) {
        EXPECT_EQ(rule.maxLength, roomOf<TSchedaEsecutore>(rule.control)) << rule.control.toStdString();
        checkPaste(flow->frmEsecutori(), rule);
    }
    // The digit fields are the account, card and VAT numbers.
    QStringList digits;
    for (const FieldRule& rule : CardFieldRules())
        if (rule.digitsOnly)
            digits << rule.control;
    // QStringList equality is ordered, so this also fixes the order of the digit fields in the
    // rule list.
    EXPECT_EQ(digits,
              QStringList({QStringLiteral("txtCarta"), QStringLiteral("txtPartitaIva"), QStringLiteral("txtCCP")}));
}

TEST_F(Fields, EverySlipFieldTakesItsRoomFromTheRecordAndHoldsItForPastedText)
{
    flow->frmAvvio()->imgBollettinoClick();
    for (const FieldRule& rule : SlipFieldRules()) {
        const int room = roomOf<TSchedaBollettino>(rule.control);
        // The year is the only field without a record field: four digits.
        EXPECT_EQ(rule.maxLength, room < 0 ? 4 : room) << rule.control.toStdString();
        checkPaste(flow->frmBollettino(), rule);
    }
}

TEST_F(Fields, CtrlVOfATooLongNameTakesWhatFitsAndOfOneThatFitsTakesIt)
{
    flow->frmAvvio()->imgBollettinoClick();
    TfrmBollettino* w = flow->frmBollettino();
    w->txtAnno->setText(QStringLiteral("2024"));
    // A four-digit year is opened before the slip fields are used.
    w->btnApri->click();
    // 68 characters, twice the 34 the holder field takes, so Ctrl+V must keep the first 34.
    QApplication::clipboard()->setText(QString(68, QLatin1Char('P')));
    w->txtIntestatario->setFocus();
    QTest::keyClick(w->txtIntestatario, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtIntestatario->text(), QString(34, QLatin1Char('P')));
    w->txtIntestatario->clear();
    QApplication::clipboard()->setText(QStringLiteral("circolo velico"));
    QTest::keyClick(w->txtIntestatario, Qt::Key_V, Qt::ControlModifier);
    // The pasted text comes out upper-cased.
    EXPECT_EQ(w->txtIntestatario->text(), QStringLiteral("CIRCOLO VELICO"));
    // A word pasted into the amount never becomes an amount.
    paste(w->txtImporto, QStringLiteral("cento"));
    EXPECT_EQ(w->txtImporto->text(), QString());
}

TEST_F(Fields, APastedPathInTheYearOpensNothingAndCreatesNothingOutsideTheFolder)
{
    flow->frmAvvio()->imgBollettinoClick();
    TfrmBollettino* w = flow->frmBollettino();
    w->txtAnno->clear();
    w->txtAnno->setFocus();
    // The year field refuses the path at paste time. The loop below therefore uses setText, to
    // test the open command's own check.
    paste(w->txtAnno, QStringLiteral("../z"));
    EXPECT_EQ(w->txtAnno->text(), QString());
    // Whatever reaches the field, only four digits name an archive.
    for (const char* year : {"../z", "/../", "２０２４"}) {
        w->txtAnno->setText(QString::fromUtf8(year));
        w->btnApri->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."))
            << year;
        EXPECT_TRUE(w->panAvvio->isVisible());
        EXPECT_TRUE(w->lblFile->text().isEmpty());
    }
    // Commands that could write a file are clicked with no archive open.
    for (const char* command : {"cmdPrimo", "cmdSalva", "cmdDuplica"})
        QTest::mouseClick(Find(w, command), Qt::LeftButton);
    // Names are joined to the program folder, so a year that escaped it would leave one of these
    // files above it.
    for (const char* outside : {"../z.bol", "../.bol", "/../.bol", "../..bol"})
        EXPECT_FALSE(QFileInfo::exists(services.folder() + QLatin1String(outside))) << outside;
    // The folder must end with unins000.dll as its only file, so no archive was created inside it
    // either.
    EXPECT_EQ(QDir(services.folder()).entryList(QDir::Files), QStringList({QStringLiteral("unins000.dll")}));
}
