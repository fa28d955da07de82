// What the print queue answers to a job, as the user learns it: printed
// through Qt's own CUPS engine to a CUPS server of the test's own, from the
// program's own windows.
#include "core/addressbook/schedaesecutore.h"
#include "core/platform/record.h"
#include "gui/addressbook/esecutori.h"
#include "gui/services/printing.h"
#include "gui/slips/bollettino.h"
#include "gui/widgets/listframe.h"
#include "support/files.h"
#include "support/privatecups.h"
#include "support/program.h"
#include "support/qtprint.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <tuple>

class PrintQueueAnswer;

namespace {

const QString kQueue = QStringLiteral("Ufficio");

// Prints once from the window that is open; tells whether the window that
// printed is still shown afterwards.
using PrintOnce = std::function<bool()>;
// What the test does while the window is open: one print, or two.
using Tries = std::function<void(const PrintOnce&)>;

// What becomes of the queue, and when.
struct QueueCase {
    const char* name;
    bool taken; // the queue takes the job
    // Before the window opens; while the print dialog is open, its printer
    // chosen; and what puts the queue right for another try. Each returns
    // what went wrong, empty when done.
    QString (*before)(PrivateCups&);
    QString (*meanwhile)(PrivateCups&);
    QString (*mend)(PrivateCups&);
};

const QueueCase kQueueCases[] = {
    {"TakesTheJob", true, nullptr, nullptr, nullptr},
    {"RejectsJobs", false, [](PrivateCups& c) { return c.Reject(kQueue); }, nullptr,
     [](PrivateCups& c) { return c.Accept(kQueue); }},
    {"IsDeletedWhileTheDialogIsOpen", false, nullptr, [](PrivateCups& c) { return c.RemoveQueue(kQueue); },
     [](PrivateCups& c) { return c.AddQueue(kQueue); }},
    // The queue accepts jobs but the server cannot keep their documents: the
    // job is created and then cancelled empty, and only the answer to the
    // job tells.
    {"CannotKeepTheDocument", false, nullptr, [](PrivateCups& c) { return c.TakeSpoolAway(); },
     [](PrivateCups& c) { return c.PutSpoolBack(); }},
    {"ServerStopsWhileTheDialogIsOpen", false, nullptr, [](PrivateCups& c) { return c.Stop(); },
     [](PrivateCups& c) { return c.Start(); }},
};

void PrintTo(const QueueCase& c, std::ostream* os)
{
    *os << c.name;
}

// Where the user prints from.
struct PrintPath {
    const char* name;
    void (PrintQueueAnswer::*open)(const Tries&);
    bool closesWhenPrinted; // the window that printed closes after a good print
};

void PrintTo(const PrintPath& p, std::ostream* os)
{
    *os << p.name;
}

// The user's part in the print dialog: the queue chosen, then whatever
// happens meanwhile, then Print.
void printOnTheQueue(QDialog* d, const std::function<void()>& meanwhile)
{
    auto* dialog = qobject_cast<QPrintDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int at = printers->findText(kQueue);
    ASSERT_GE(at, 0) << "the print dialog does not offer the queue";
    printers->setCurrentIndex(at);
    if (meanwhile)
        meanwhile();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

QAction* previewsPrint(QDialog* preview)
{
    for (QAction* a : preview->findChild<QToolBar*>()->actions())
        if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            return a;
    return nullptr;
}

} // namespace

class PrintQueueAnswer : public ProgramTest, public ::testing::WithParamInterface<std::tuple<QueueCase, PrintPath>> {
protected:
    void SetUp() override
    {
        if (const QString why = cups.NotHere(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        ASSERT_EQ(cups.Start(), QString());
        ASSERT_EQ(cups.AddQueue(kQueue), QString());
        // The program asks libcups, and Qt prints through it, on this thread:
        // both talk to the test's server from here on.
        qputenv("CUPS_SERVER", QFile::encodeName(cups.Socket()));
        cupsSetServer(QFile::encodeName(cups.Socket()).constData());
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
        EXPECT_EQ(cups.Stop(), QString());
        if (HasFailure())
            std::cout << "The CUPS server's log:\n" << cups.Log().toStdString() << std::endl;
    }

    // The boxes shown, one a line.
    QString messages() const
    {
        QStringList out;
        for (const ShownMessage& m : services.dialogs.shown)
            out << KindName(m.kind) + QLatin1Char(':') + m.text;
        return out.join(QLatin1Char('\n'));
    }

public:
    // A printing window of a slip, opened from the slip window by `opener`;
    // `action` prints.
    void slipPrinting(const char* opener, const char* action, const Tries& tries)
    {
        TfrmBollettino* slip = openSlip();
        ASSERT_NE(slip, nullptr);
        services.onNextModal([&](QDialog* w) {
            tries([w, action] {
                QTest::mouseClick(Find(w, action), Qt::LeftButton);
                return w->isVisible();
            });
            if (w->isVisible())
                QTest::mouseClick(Find(w, "btnAnnulla"), Qt::LeftButton);
        });
        QTest::mouseClick(Find(slip, opener), Qt::LeftButton);
    }
    void bisOnTheForm(const Tries& tries) { slipPrinting("cmdStampaCH8_Bis", "btnStampa", tries); }
    void bisOnA4(const Tries& tries) { slipPrinting("cmdStampaCH8_Bis", "btnFoglioA4", tries); }
    void terOnTheForm(const Tries& tries) { slipPrinting("cmdStampaCH8_Ter", "btnStampa", tries); }

    // The Print of the slip's preview.
    void bisPreview(const Tries& tries)
    {
        TfrmBollettino* slip = openSlip();
        ASSERT_NE(slip, nullptr);
        services.onNextModal([&](QDialog* w) {
            services.onNextModal([&](QDialog* preview) {
                QAction* print = previewsPrint(preview);
                ASSERT_NE(print, nullptr);
                tries([preview, print] {
                    print->trigger();
                    return preview->isVisible();
                });
                if (preview->isVisible())
                    preview->findChild<QAction*>(QStringLiteral("actChiudi"))->trigger();
            });
            QTest::mouseClick(Find(w, "btnAnteprima"), Qt::LeftButton);
        });
        QTest::mouseClick(Find(slip, "cmdStampaCH8_Bis"), Qt::LeftButton);
    }

    // The card sheet, printed from the card window.
    void cardSheet(const Tries& tries)
    {
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgAnagrafica"));
        TfrmEsecutori* card = flow->frmEsecutori();
        card->txtEsecutore->setText(QStringLiteral("ROSSI MARIO"));
        tries([card] {
            QTest::mouseClick(Find(card, "cmdStampa"), Qt::LeftButton);
            return card->isVisible();
        });
    }

    // A list report: the cards to recontact, printed from their list.
    void recontactList(const Tries& tries)
    {
        TSchedaEsecutore c;
        c.Set(CardField::Esecutore, QStringLiteral("ROSSI MARIO"));
        c.Set(CardField::Ricontatta, FlagText(true));
        writeFile(QStringLiteral("Esecutori.pro"), QByteArray(c.raw().data(), c.raw().size()));
        ASSERT_NO_FATAL_FAILURE(openFromMenu("imgAnagrafica"));
        services.onNextModal([&](QDialog* d) {
            auto* list = qobject_cast<TListFrame*>(d);
            ASSERT_NE(list, nullptr);
            tries([list] {
                QTest::mouseClick(list->btnStampa, Qt::LeftButton);
                return list->isVisible();
            });
            QTest::mouseClick(list->btnChiudi, Qt::LeftButton);
        });
        QTest::mouseClick(Find(flow->frmEsecutori(), "cmdRicontatta"), Qt::LeftButton);
    }

protected:
    TfrmBollettino* openSlip()
    {
        openFromMenu("imgBollettino");
        if (HasFatalFailure())
            return nullptr;
        TfrmBollettino* slip = flow->frmBollettino();
        slip->txtAnno->setText(QStringLiteral("2024"));
        slip->btnApri->click();
        slip->txtEsecutore->setText(QStringLiteral("BIANCHI ANNA"));
        slip->txtImporto->setText(QStringLiteral("1500"));
        return slip;
    }

    PrivateCups cups;
};

namespace {

const PrintPath kPrintPaths[] = {
    {"BisOnTheForm", &PrintQueueAnswer::bisOnTheForm, true},
    {"BisOnA4", &PrintQueueAnswer::bisOnA4, true},
    {"TerOnTheForm", &PrintQueueAnswer::terOnTheForm, true},
    {"BisPreview", &PrintQueueAnswer::bisPreview, true},
    {"CardSheet", &PrintQueueAnswer::cardSheet, false},
    {"RecontactList", &PrintQueueAnswer::recontactList, false},
};

} // namespace

// A job the queue takes is printed without a word, and its window closes as
// after any good print. A job it does not take (the queue refuses jobs, is
// gone, cannot keep the document, or its server is gone) is said, and the
// window stays; the next try, the queue put right, prints, and no more is
// said. Only the job taken reaches the printer.
TEST_P(PrintQueueAnswer, IsWhatTheUserIsTold)
{
    const QueueCase& queue = std::get<0>(GetParam());
    const PrintPath& path = std::get<1>(GetParam());
    if (queue.before) {
        ASSERT_EQ(queue.before(cups), QString());
    }
    services.dialogs.shown.clear();
    const QString failed = QStringLiteral("error:") + Printing::PrinterFailedMessage(kQueue);
    bool tried = false;
    (this->*path.open)([&](const PrintOnce& printOnce) {
        tried = true;
        services.dialogs.shown.clear();
        services.onNextModal([&](QDialog* d) {
            printOnTheQueue(d, [&] {
                if (queue.meanwhile) {
                    EXPECT_EQ(queue.meanwhile(cups), QString());
                }
            });
        });
        const bool open = printOnce();
        if (queue.taken) {
            EXPECT_EQ(messages(), QString());
            EXPECT_EQ(open, !path.closesWhenPrinted);
            return;
        }
        EXPECT_EQ(messages(), failed);
        EXPECT_TRUE(open) << "the window closed as after a good print";
        ASSERT_EQ(queue.mend(cups), QString());
        services.onNextModal([](QDialog* d) { printOnTheQueue(d, {}); });
        EXPECT_EQ(printOnce(), !path.closesWhenPrinted);
        EXPECT_EQ(messages(), failed);
    });
    EXPECT_TRUE(tried);
    // A job refused or cancelled never reaches the printer; one taken before
    // the last would have reached it first.
    ASSERT_TRUE(cups.WaitForJobs(1, 60000)) << "no job reached the printer";
    const QStringList jobs = cups.Jobs();
    ASSERT_EQ(jobs.size(), 1) << jobs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ReadFileBytes(jobs[0]).startsWith("%PDF-"));
}

INSTANTIATE_TEST_SUITE_P(Queues, PrintQueueAnswer,
                         ::testing::Combine(::testing::ValuesIn(kQueueCases), ::testing::ValuesIn(kPrintPaths)),
                         [](const ::testing::TestParamInfo<PrintQueueAnswer::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_From"
                                    + std::get<1>(info.param).name;
                         });
