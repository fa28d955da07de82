/*
 * Checks the start window's icons for exit, web, help, about and credits. Each test logs in and
 * then clicks an icon by object name through click. A window opened modally is handled by a
 * callback registered with services.onNextModal before the click, and the callback closes it.
 * Results are read from services.opened (what the program asked to open), services.dialogs.shown
 * and TerminateRequests.
 */
#include "core/app/helptexts.h"
#include "core/app/identity.h"
#include "core/platform/terminate.h"
#include "gui/app/avvio.h"
#include "gui/app/guida.h"
#include "gui/app/info.h"
#include "gui/app/splash.h"
#include "gui/widgets/link.h"
#include "gui/widgets/look.h"
#include "gui/widgets/picture.h"
#include "support/program.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class Menu : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        login();
    }
    // Sends a real mouse click to the start window's control, found by its object name.
    void click(const char* name) { QTest::mouseClick(Find(flow->frmAvvio(), name), Qt::LeftButton); }
};

TEST_F(Menu, ExitIconAndCloseBoxEndTheProgramWithoutQuestions)
{
    click("imgEsci");
    // The icon and the window's close box each add one terminate request, and no confirmation
    // dialog is shown.
    EXPECT_EQ(TerminateRequests(), 1);
    flow->frmAvvio()->close();
    EXPECT_EQ(TerminateRequests(), 2);
    EXPECT_TRUE(services.dialogs.shown.isEmpty());
}

TEST_F(Menu, WebBandOpensTheWebSite)
{
    click("imgWeb");
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0].arguments, QStringList{kWebAddress});
}

TEST_F(Menu, HelpIconShowsTheGeneralHelp)
{
    QString title, body;
    // Runs while the help window is up. It records the title and body for the checks after the
    // click, then closes the window with its button.
    services.onNextModal([&](QDialog* d) {
        auto* w = qobject_cast<TfrmGuida*>(d);
        ASSERT_NE(w, nullptr);
        // The help window must be parented to the start window.
        EXPECT_EQ(w->parent(), flow->frmAvvio());
        title = w->lblTitolo->text();
        body = Look::MemoText(w->txtGuida);
        EXPECT_TRUE(w->txtGuida->isReadOnly());
        w->btnChiudi->click();
        EXPECT_FALSE(w->isVisible());
    });
    click("imgGuida");
    // Exactly one modal window was opened, and it was of class TfrmGuida.
    EXPECT_EQ(services.modalClasses, QStringList{QStringLiteral("TfrmGuida")});
    EXPECT_EQ(title, QStringLiteral("Uno sguardo a Versalio."));
    const QStringList paragraphs = GeneralHelpParagraphs();
    ASSERT_EQ(paragraphs.size(), 26);
    // Paragraphs are separated by two CRLF pairs and nothing follows the last one, as the endsWith
    // check confirms.
    EXPECT_EQ(body, paragraphs.join(QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(body.startsWith(QStringLiteral("Versalio è un software facile ed intuitivo per la compilazione")));
    EXPECT_FALSE(body.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(flow->frmAvvio()->isVisible());
}

TEST_F(Menu, HelpLinkOpensTheManualOfTheProgramFolderAndTwoHelpsAreIndependent)
{
    // Opens help twice. The property set on the first dialog must be absent on the second, which
    // shows each opening builds a new window.
    for (int i = 0; i < 2; ++i) {
        services.onNextModal([&](QDialog* d) {
            auto* w = qobject_cast<TfrmGuida*>(d);
            ASSERT_NE(w, nullptr);
            // The link and the PDF icon both open the manual, giving two openings per window and
            // four in all.
            QTest::mouseClick(w->lnkWeb, Qt::LeftButton);
            QTest::mouseClick(w->imgPDF, Qt::LeftButton);
            // Each opening gets a fresh window.
            EXPECT_EQ(d->property("seen").toBool(), false);
            d->setProperty("seen", true);
        });
        click("imgGuida");
    }
    ASSERT_EQ(services.opened.size(), 4);
    for (const OpenerCall& call : services.opened)
        EXPECT_EQ(call.arguments, QStringList{services.folder() + QStringLiteral("Guida.pdf")});
}

TEST_F(Menu, AboutWindowMailLink)
{
    services.onNextModal([&](QDialog* d) {
        auto* w = qobject_cast<TfrmInfo*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral(" Informazioni su Versalio"));
        QTest::mouseClick(w->lnkWeb, Qt::LeftButton);
        // Following the mail link leaves the about window open.
        EXPECT_TRUE(w->isVisible());
        w->btnChiudi->click();
    });
    click("imgInfo");
    ASSERT_EQ(services.opened.size(), 1);
    // The subject and body go into the mailto query as plain text.
    EXPECT_EQ(services.opened[0].arguments,
              QStringList{QStringLiteral("mailto:") + kContactEmail
                          + QStringLiteral("?subject=Software Versalio&body=Salve, desidererei avere le seguenti "
                                           "informazioni sul software in oggetto:")});
}

TEST_F(Menu, CreditsWindowWebLinkAndLinkColours)
{
    services.onNextModal([&](QDialog* d) {
        auto* w = qobject_cast<TfrmSplash*>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lnkWeb->color(), LinkLabel::kNormal);
        QTest::mousePress(w->lnkWeb, Qt::LeftButton);
        EXPECT_EQ(w->lnkWeb->color(), LinkLabel::kPressed);
        // Released away from the link: it stays orange and nothing opens.
        QTest::mouseRelease(w->lnkWeb, Qt::LeftButton, {}, QPoint(-20, -20));
        EXPECT_EQ(w->lnkWeb->color(), LinkLabel::kPressed);
        EXPECT_TRUE(services.opened.isEmpty());
        // The icon shares the link's behaviour.
        QTest::mousePress(w->imgWeb, Qt::LeftButton);
        EXPECT_EQ(w->lnkWeb->color(), LinkLabel::kPressed);
        QTest::mouseRelease(w->imgWeb, Qt::LeftButton);
        EXPECT_EQ(w->lnkWeb->color(), LinkLabel::kNormal);
        w->btnChiudi->click();
    });
    click("imgCopyright");
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0].arguments, QStringList{kWebAddress});
}
