/*
 * Checks the help texts of four topics: each topic's fixed title, that its paragraphs begin with
 * the listed openings in the listed order and go well past them, that each paragraph is one
 * trimmed line of finished sentences not repeated within its topic, and that the first-access
 * password appears only once, in quotes, with a note to type it without them. Topics() bundles
 * each topic's paragraphs with its opening list so the same checks run over all four.
 */
#include "core/app/helptexts.h"

#include <gtest/gtest.h>

namespace {

// The words each paragraph must open with, in order.
const char* const kGeneralOpenings[] = {
    "Versalio è un software facile ed intuitivo per la compilazione",
    "I bollettini supportati sono quelli della serie TD 123",
    "La compilazione dei bollettini è facilitata dalla possibilità di importare",
    "In fase di stampa del bollettino postale sui modelli originali",
    "I bollettini postali sono salvati in archivi annuali, per cui",
    "Quando l'esecutore ha provveduto ad effettuare il pagamento, bisogna richiamare",
    "Per cercare un bollettino in archivio bisogna servirsi del pulsante Trova.",
    "L'applicazione Archivio Anagrafico è utile per velocizzare la compilazione",
    "Nell'archivio anagrafico è possibile annotare cognome, nome, data e luogo",
    "La scheda di ogni nominativo consente, inoltre, di registrare gli estremi",
    "Per inserire una scheda in archivio, bisogna fare clic sul pulsante",
    "Se esistono importanti questioni in sospeso con il pagatore,",
    "Il pulsante Duplica è utile se si ha bisogno di registrare",
    "Per trovare le schede dei pagatori o beneficiari in archivio",
    "La funzione Allega file consente di abbinare alla scheda di ciascuna persona",
    "Appositi pulsanti consentono di controllare la validità del codice fiscale",
    "La scheda di ogni singolo nominativo può essere stampata su carta",
    "La schermata Riepilogo versamenti consente di ottenere un estratto conto",
    "Per ottenere il riepilogo dei versamenti eseguiti in un certo intervallo",
    "L'estratto conto che si ottiene visualizza un elenco di tutti",
    "Per ottenere il riepilogo di tutti i versamenti effettuati, basta lasciare",
    "Il software può essere utilizzato anche in una rete locale",
    "L'archivio anagrafico degli intestatari e degli esecutori e quello dei bollettini",
    "L'accesso al software è protetto da una password aggiornabile dall'utente",
    "Versalio può essere utilizzato anche su chiavetta USB.",
    "Versalio è quindi il programma ideale per gli enti, le associazioni",
};

// Several openings also begin general paragraphs; each topic is checked on its own, so a sentence
// may recur across topics.
const char* const kSlipOpenings[] = {
    "I bollettini postali sono salvati in archivi annuali, per cui bisogna",
    "I bollettini supportati sono quelli della serie TD 123",
    "La compilazione dei bollettini è facilitata dalla possibilità di importare",
    "Quando l'esecutore ha provveduto ad effettuare il pagamento",
    "Per cercare un bollettino in archivio bisogna servirsi del pulsante Trova.",
    "In fase di stampa del bollettino postale sui modelli originali in bianco",
    "Ciascun archivio annuale dei bollettini può essere esportato in un file di Microsoft Excel.",
};

const char* const kCardOpenings[] = {
    "L'applicazione Archivio Anagrafico è utile per velocizzare la compilazione automatica",
    "Nell'archivio anagrafico è possibile annotare cognome, nome, data e luogo di nascita",
    "La scheda di ogni nominativo consente, inoltre, di registrare gli estremi di un documento",
    "Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo,",
    "Se esistono importanti questioni in sospeso con il pagatore, è possibile trascriverlo",
    "Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede",
    "Per trovare le schede dei pagatori o beneficiari in archivio è possibile utilizzare",
    "La funzione Allega file consente di abbinare alla scheda di ciascuna persona fino",
    "Appositi pulsanti consentono di controllare la validità del codice fiscale della persona,",
    "La scheda di ogni singolo nominativo può essere stampata su carta o salvata",
};

const char* const kSummaryOpenings[] = {
    "La schermata Riepilogo versamenti consente di ottenere un estratto conto dei pagamenti",
    "Per ottenere il riepilogo dei versamenti eseguiti in un certo intervallo di tempo",
    "L'estratto conto che si ottiene visualizza un elenco di tutti i pagamenti",
    "Per ottenere il riepilogo di tutti i versamenti effettuati, basta lasciare in bianco",
};

// Pairs a topic's paragraphs with the openings they must match; count is the number of openings,
// compared first with the number of paragraphs.
struct Topic {
    const char* name;
    QStringList paragraphs;
    const char* const* openings;
    qsizetype count;
};

// Builds the topics anew on each call, fetching the paragraphs from the four help functions.
std::vector<Topic> Topics()
{
    return {
        {"general", GeneralHelpParagraphs(), kGeneralOpenings, qsizetype(std::size(kGeneralOpenings))},
        {"slip", SlipHelpParagraphs(), kSlipOpenings, qsizetype(std::size(kSlipOpenings))},
        {"card", CardHelpParagraphs(), kCardOpenings, qsizetype(std::size(kCardOpenings))},
        {"summary", SummaryHelpParagraphs(), kSummaryOpenings, qsizetype(std::size(kSummaryOpenings))},
    };
}

} // namespace

// Each title must match its text exactly, final full stop included.
TEST(HelpTexts, TitlesAreTheProgramsOwn)
{
    EXPECT_EQ(kGeneralHelpTitle, QStringLiteral("Uno sguardo a Versalio."));
    EXPECT_EQ(kSlipHelpTitle, QStringLiteral("Compilazione e stampa dei bollettini postali."));
    EXPECT_EQ(kCardHelpTitle, QStringLiteral("Applicazione Archivio Anagrafico."));
    EXPECT_EQ(kSummaryHelpTitle, QStringLiteral("Riepilogo versamenti."));
}

TEST(HelpTexts, EachParagraphOpensWithItsWordsAndGoesOnToExplain)
{
    for (const Topic& t : Topics()) {
        SCOPED_TRACE(t.name);
        // A missing or extra paragraph stops the topic here, before the loop could index past
        // either list.
        ASSERT_EQ(t.paragraphs.size(), t.count);
        for (qsizetype i = 0; i < t.count; ++i) {
            SCOPED_TRACE(i + 1);
            const QString opening = QString::fromUtf8(t.openings[i]);
            // On failure, shows the first 120 characters of the paragraph.
            EXPECT_TRUE(t.paragraphs[i].startsWith(opening)) << t.paragraphs[i].left(120).toStdString();
            // The opening alone explains nothing.
            EXPECT_GE(t.paragraphs[i].size(), opening.size() + 30);
        }
    }
}

TEST(HelpTexts, ParagraphsAreSingleLinesOfFinishedSentences)
{
    // The help window separates paragraphs with an empty line; a line break
    // or stray blank inside one would show as a broken layout.
    for (const Topic& t : Topics()) {
        SCOPED_TRACE(t.name);
        // seen starts empty for each topic, so only a repeat within one topic fails.
        QStringList seen;
        for (const QString& p : t.paragraphs) {
            SCOPED_TRACE(p.left(60).toStdString());
            EXPECT_FALSE(p.contains(QLatin1Char('\n')) || p.contains(QLatin1Char('\r'))
                         || p.contains(QLatin1Char('\t')));
            EXPECT_EQ(p, p.trimmed());
            // Two blanks in a row would show as a gap in the help window.
            EXPECT_FALSE(p.contains(QStringLiteral("  ")));
            // Every paragraph must end with a full stop.
            EXPECT_TRUE(p.endsWith(QLatin1Char('.')));
            EXPECT_FALSE(seen.contains(p));
            seen << p;
        }
    }
}

TEST(HelpTexts, FirstAccessPasswordIsGivenInQuotesToTypeWithoutThem)
{
    // value(23) is the 24th general paragraph, or empty if there are fewer, which fails both
    // checks.
    const QString p = GeneralHelpParagraphs().value(23);
    EXPECT_TRUE(p.contains(QStringLiteral("\"lampadinaverde\""))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("senza le virgolette"))) << p.toStdString();
    // Nowhere else is the password written.
    const QStringList all =
        GeneralHelpParagraphs() + SlipHelpParagraphs() + CardHelpParagraphs() + SummaryHelpParagraphs();
    // Counted case-insensitively over all four topics joined, so a mention in any case anywhere
    // else fails.
    EXPECT_EQ(all.join(QLatin1Char(' ')).count(QStringLiteral("lampadinaverde"), Qt::CaseInsensitive), 1);
}

TEST(HelpTexts, LocalNetworkParagraphIsOneSentence)
{
    // value(21) is the 22nd general paragraph, or empty if there are fewer, which fails the check
    // below.
    const QString p = GeneralHelpParagraphs().value(21);
    ASSERT_TRUE(p.endsWith(QLatin1Char('.')));
    // chopped(1) drops the final stop; any of these marks before it would end or split a sentence.
    for (QChar end : {QLatin1Char('.'), QLatin1Char('!'), QLatin1Char('?'), QLatin1Char(';')})
        EXPECT_EQ(p.chopped(1).count(end), 0) << p.toStdString();
}
