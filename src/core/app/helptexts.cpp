/*
 * Holds the fixed Italian help paragraphs for the windows. Shared paragraphs live in helpers that
 * each return one paragraph. The four public functions build fresh lists from these helpers and
 * from their own literals, so each shared paragraph is worded once and reads the same wherever it
 * appears. General help gathers the six slip paragraphs and the ten address-book paragraphs around
 * its own. Slip and card help reuse subsets of them, while summary help has only its own
 * paragraphs.
 */
#include "core/app/helptexts.h"

namespace {

// Paragraphs that both the general help and the slip help show.

QString SupportedForms()
{
    // Describes the supported forms: the bis and ter models, for accounts of up to twelve digits,
    // and notes that only bis prints on plain A4. It is second in both the general and the slip
    // help.
    return QStringLiteral(
        "I bollettini supportati sono quelli della serie TD 123, nei modelli CH8 bis e CH8 ter, per conti "
        "correnti postali composti al massimo da dodici cifre, emessi a partire dal 2010. Il modello bis, a due "
        "sezioni, può essere stampato sul modulo originale in bianco oppure su un normale foglio A4, insieme alla "
        "grafica del bollettino. Il modello ter, a tre sezioni, può essere stampato soltanto sul modulo originale "
        "in bianco, che è più lungo di un foglio A4.");
}

// Explains the two import buttons. The one beside INTESTATO A copies the payee's account, name,
// address and reason; the one beside ESEGUITO DA copies the payer's name and address. It is third
// in the general and slip help.
QString ImportFromAddressBook()
{
    return QStringLiteral(
        "La compilazione dei bollettini è facilitata dalla possibilità di importare i dati dell'intestatario e "
        "dell'esecutore dall'archivio anagrafico, nel quale per ogni nominativo sono registrati anche il numero di "
        "conto corrente postale e la causale del versamento. Con un clic sul pulsante posto accanto al campo "
        "INTESTATO A si riportano sul bollettino il conto corrente, il nome, l'indirizzo e la causale "
        "dell'intestatario; con quello accanto al campo ESEGUITO DA, il nome e l'indirizzo dell'esecutore.");
}

// Tells how to set the top and left margins in millimetres with + and -, saved with Applica, and
// which tray each form goes in. It is fourth in the general help and sixth in the slip help.
QString PrintMargins()
{
    return QStringLiteral(
        "In fase di stampa del bollettino postale sui modelli originali in bianco può essere necessario adattare "
        "la posizione della stampa alla propria stampante. Nella finestra di stampa si regolano il margine "
        "superiore e quello sinistro, in millimetri, con i pulsanti + e -, e si memorizzano con Applica: il "
        "programma li ricorda per le stampe successive. Il modulo del modello bis si inserisce nel vassoio usato "
        "per i fogli A4, restringendo le alette guida fino a tenerlo ben fermo; il modulo del modello ter, più "
        "lungo, si inserisce nel vassoio destinato ai fogli di formato lungo.");
}

// Explains that slips are kept in yearly archives opened by year, and describes the Nuovo, Salva
// and Duplica steps. It opens the slip help and is fifth in the general help.
QString YearlyArchives()
{
    return QStringLiteral(
        "I bollettini postali sono salvati in archivi annuali, per cui bisogna innanzitutto indicare l'anno "
        "solare e premere Apri. Per registrare un nuovo bollettino si preme Nuovo, si compilano i campi, "
        "scrivendoli oppure importandoli dall'archivio anagrafico, e si preme Salva. Il pulsante Duplica copia "
        "il bollettino visualizzato in una nuova scheda, che basta modificare e salvare.");
}

// Covers marking a slip as paid with Saldato. It contrasts Da saldare, which lists every unpaid
// slip, with Scaduti, which lists only unpaid slips already due. It is sixth in the general help
// and fourth in the slip help.
QString PaidAndExpired()
{
    return QStringLiteral(
        "Quando l'esecutore ha provveduto ad effettuare il pagamento, bisogna richiamare il bollettino in "
        "archivio, spuntare la casella Saldato e premere Salva. Il pulsante Da saldare visualizza l'elenco di "
        "tutti i bollettini non ancora saldati, qualunque sia la loro data di scadenza, mentre il pulsante "
        "Scaduti mostra soltanto quelli non saldati la cui scadenza è già arrivata.");
}

// Describes the Trova filters: each is a run of consecutive words inside its field, matched
// regardless of case, and several filters can be combined. It is seventh in the general help and
// fifth in the slip help.
QString SlipSearch()
{
    return QStringLiteral(
        "Per cercare un bollettino in archivio bisogna servirsi del pulsante Trova. La ricerca può usare più "
        "filtri contemporaneamente: ogni filtro è una sequenza di parole consecutive contenuta nel campo "
        "corrispondente, senza distinzione tra lettere maiuscole e minuscole. Ad esempio, indicando una data "
        "nel campo della scadenza si ottengono tutti i bollettini che scadono in quel giorno; indicando il nome "
        "di un esecutore, di un intestatario o alcune parole della causale si ottengono tutti i versamenti di "
        "quell'esecutore, a favore di quell'intestatario o con quella causale.");
}

// Paragraphs that both the general help and the address-book help show.

QString AddressBookPurpose()
{
    // Opens both the card help and the address-book block of the general help. It says the archive
    // speeds up filling in slips and also serves as a contact book with validity checks.
    return QStringLiteral(
        "L'applicazione Archivio Anagrafico è utile per velocizzare la compilazione automatica dei bollettini, "
        "perché i dati registrati si importano con un clic nella schermata di compilazione. È anche una vera e "
        "propria rubrica: consente di scrivere messaggi di posta elettronica ai nominativi registrati e di "
        "controllare la validità del codice fiscale, della partita IVA, del numero di carta di credito e del "
        "codice IBAN.");
}

// Lists the personal details a card can hold, down to the preferred way of being contacted.
QString PersonalData()
{
    return QStringLiteral(
        "Nell'archivio anagrafico è possibile annotare cognome, nome, data e luogo di nascita, sesso, indirizzo "
        "di residenza, categoria, numeri di telefono e di fax, indirizzo di posta elettronica, codice fiscale, "
        "partita IVA, numero di carta di credito e codice IBAN di ciascun pagatore o beneficiario, oltre al "
        "mezzo con cui preferisce essere contattato.");
}

// Adds the identity document, the postal account and the payment reason, which the payee import
// copies onto a slip, plus the Note field.
QString DocumentAndAccount()
{
    return QStringLiteral(
        "La scheda di ogni nominativo consente, inoltre, di registrare gli estremi di un documento di "
        "riconoscimento, il numero di conto corrente postale e la causale del versamento, che vengono copiati "
        "sul bollettino quando si importano i dati dell'intestatario. Il campo Note accoglie qualsiasi altra "
        "annotazione utile.");
}

// Tells how to add a card with Nuovo and Salva, and how to change one after reaching it with the
// navigation buttons or with search.
QString AddingCards()
{
    return QStringLiteral(
        "Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi e premere "
        "Salva. Per modificare una scheda già registrata occorre richiamarla, scorrendo l'archivio con i "
        "pulsanti di navigazione oppure con la funzione di ricerca, apportare le modifiche e premere di nuovo "
        "Salva.");
}

// Explains the Da ricontattare box and button; the button's list opens each card on a double
// click.
QString Recontact()
{
    return QStringLiteral(
        "Se esistono importanti questioni in sospeso con il pagatore, è possibile trascriverlo nel campo Note e "
        "spuntare la casella Da ricontattare. Il pulsante Da ricontattare visualizza l'elenco di tutte le "
        "persone da ricontattare, dal quale si richiama la scheda di ciascuna con un doppio clic.");
}

// Presents Duplica as the way to keep several cards for one person, for example with different
// reasons, while the first card stays unchanged.
QString Duplicating()
{
    return QStringLiteral(
        "Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede per la stessa persona, ad "
        "esempio per versamenti con causali diverse: basta richiamare la scheda, premere Duplica, cambiare ciò "
        "che serve, ad esempio la causale, e premere Salva. La scheda originale resta invariata.");
}

// The card-side counterpart of the slip search paragraph, with an example filter on the Note
// field.
QString CardSearch()
{
    return QStringLiteral(
        "Per trovare le schede dei pagatori o beneficiari in archivio è possibile utilizzare il pulsante Trova, "
        "che consente di impostare più filtri contemporaneamente. Ad esempio, scrivendo nel filtro del campo "
        "Note le parole \"quota associativa\" si ottengono tutte le schede che contengono quelle due parole "
        "consecutive nelle note, senza distinzione tra lettere maiuscole e minuscole.");
}

// States that up to three files, each with a description, can be linked to a card. Only their
// paths are stored, and slips offer the same feature.
QString Attachments()
{
    return QStringLiteral(
        "La funzione Allega file consente di abbinare alla scheda di ciascuna persona fino a tre file, ad "
        "esempio documenti, contratti o ricevute, ognuno con una breve descrizione. I file non vengono copiati: "
        "il programma ne ricorda il percorso e li apre con il pulsante Apri, servendosi dell'applicazione "
        "predefinita del sistema. La stessa funzione è disponibile per i bollettini.");
}

// Names the validity checks (tax code, card number, IBAN, and VAT number with its issuing office)
// and the mail button beside the e-mail address.
QString Checks()
{
    return QStringLiteral(
        "Appositi pulsanti consentono di controllare la validità del codice fiscale della persona, del numero "
        "di carta di credito, del codice IBAN e della partita IVA; di quest'ultima viene indicato anche "
        "l'ufficio provinciale che l'ha rilasciata. Il pulsante accanto all'indirizzo di posta elettronica apre "
        "il programma di posta con l'indirizzo del destinatario già inserito.");
}

// Closes both the card help and the address-book block of the general help: printing one card or
// saving it as PDF, and exporting the whole archive to a spreadsheet.
QString CardPrinting()
{
    return QStringLiteral(
        "La scheda di ogni singolo nominativo può essere stampata su carta o salvata in un file PDF, dopo "
        "averla eventualmente visualizzata in anteprima. L'intero archivio anagrafico può inoltre essere "
        "esportato in un file di Microsoft Excel, che si apre con qualsiasi foglio di calcolo.");
}

} // namespace

// Returns 26 paragraphs in this order: an introduction, the six slip paragraphs and the ten
// address-book paragraphs. Then come its own paragraphs: four on the payment summary, then one
// each on network use, spreadsheet export, the access password and running from a USB stick, and a
// closing one.
QStringList GeneralHelpParagraphs()
{
    return {
        QStringLiteral(
            "Versalio è un software facile ed intuitivo per la compilazione, la stampa e l'archiviazione dei "
            "bollettini postali di conto corrente a due e a tre sezioni. Consente inoltre di ottenere il riepilogo "
            "dei versamenti eseguiti in un qualsiasi intervallo di tempo, da tutti gli esecutori o da uno solo di "
            "essi, con il totale degli importi versati."),
        SupportedForms(),
        ImportFromAddressBook(),
        PrintMargins(),
        YearlyArchives(),
        PaidAndExpired(),
        SlipSearch(),
        AddressBookPurpose(),
        PersonalData(),
        DocumentAndAccount(),
        AddingCards(),
        Recontact(),
        Duplicating(),
        CardSearch(),
        Attachments(),
        Checks(),
        CardPrinting(),
        QStringLiteral(
            "La schermata Riepilogo versamenti consente di ottenere un estratto conto dei versamenti, scegliendoli "
            "per nome dell'esecutore e per numero di conto corrente dell'intestatario. Il numero di conto corrente "
            "può essere importato direttamente dall'archivio anagrafico."),
        QStringLiteral(
            "Per ottenere il riepilogo dei versamenti eseguiti in un certo intervallo di tempo bisogna scegliere la "
            "voce Riepilogo versamenti del menu principale, indicare l'anno, se interessano il nome dell'esecutore "
            "e il numero di conto corrente, il giorno e il mese di inizio e di fine dell'intervallo, e infine "
            "premere Visualizza riepilogo."),
        QStringLiteral(
            "L'estratto conto che si ottiene visualizza un elenco di tutti i versamenti che rispondono ai criteri "
            "indicati: per ciascuno sono riportati il numero di conto corrente, la data di scadenza, l'importo, "
            "l'intestatario, l'esecutore e la causale. Sotto l'elenco compare il totale degli importi."),
        QStringLiteral("Per ottenere il riepilogo di tutti i versamenti effettuati, basta lasciare vuoti i campi "
                       "dell'esecutore e del conto corrente. Il riepilogo ottenuto può essere stampato."),
        QStringLiteral("Il software può essere utilizzato anche in una rete locale, condividendo gli archivi tra più "
                       "postazioni di lavoro."),
        QStringLiteral(
            "L'archivio anagrafico degli intestatari e degli esecutori e quello dei bollettini possono essere "
            "esportati in file di Microsoft Excel, per consultare ed elaborare i dati con un foglio di calcolo o "
            "per consegnarli a chi non utilizza il programma."),
        QStringLiteral(
            "L'accesso al software è protetto da una password aggiornabile dall'utente tutte le volte che lo "
            "desidera, con il pulsante Cambia Password della finestra di accesso. Per il primo accesso dopo "
            "l'installazione si usa la password \"lampadinaverde\", da digitare senza le virgolette."),
        QStringLiteral(
            "Versalio può essere utilizzato anche su chiavetta USB. Basta copiare sulla chiavetta l'intera cartella "
            "del programma, che contiene anche tutti gli archivi: la stessa copia è il modo più rapido per fare il "
            "backup di tutti i dati."),
        QStringLiteral(
            "Versalio è quindi il programma ideale per gli enti, le associazioni e i privati cittadini che pagano "
            "o incassano tramite bollettino postale: è semplice da usare e non richiede praticamente alcun tempo "
            "di apprendimento."),
    };
}

// Returns seven paragraphs: the six shared slip paragraphs in an order of their own, then one on
// exporting the open year to Riepilogo_Annuale_Versamenti.xls in the program folder.
QStringList SlipHelpParagraphs()
{
    return {
        YearlyArchives(),
        SupportedForms(),
        ImportFromAddressBook(),
        PaidAndExpired(),
        SlipSearch(),
        PrintMargins(),
        QStringLiteral(
            "Ciascun archivio annuale dei bollettini può essere esportato in un file di Microsoft Excel. Il "
            "pulsante Esporta archivio mostra tutte le schede dell'anno aperto e le scrive nel file "
            "Riepilogo_Annuale_Versamenti.xls, nella cartella del programma, che si apre con qualsiasi foglio di "
            "calcolo."),
    };
}

// Returns the ten address-book paragraphs in the same order as the general help, and nothing else.
QStringList CardHelpParagraphs()
{
    return {
        AddressBookPurpose(), PersonalData(), DocumentAndAccount(), AddingCards(), Recontact(),
        Duplicating(),        CardSearch(),   Attachments(),        Checks(),      CardPrinting(),
    };
}

// Returns four paragraphs of its own and shares no helper. Unlike the general help's summary
// paragraphs, these say the list covers slips due within the range whether paid or not, and that
// it shows only the first line of each reason.
QStringList SummaryHelpParagraphs()
{
    return {
        QStringLiteral(
            "La schermata Riepilogo versamenti consente di ottenere un estratto conto dei pagamenti effettuati in un "
            "intervallo di tempo, con il totale degli importi versati. Il riepilogo può riguardare tutti gli "
            "esecutori o uno solo di essi, indicato per cognome e nome, e tutti i conti correnti postali o uno solo, "
            "il cui numero può essere importato dall'archivio anagrafico con il pulsante posto accanto al campo."),
        QStringLiteral(
            "Per ottenere il riepilogo dei versamenti eseguiti in un certo intervallo di tempo bisogna scegliere, "
            "dalla schermata iniziale, la voce Riepilogo versamenti, indicare l'anno, se interessano il cognome e "
            "nome dell'esecutore e il numero di conto corrente dell'intestatario, il giorno e il mese della data di "
            "inizio e di quella di fine dell'intervallo, e infine premere il pulsante Visualizza riepilogo."),
        QStringLiteral(
            "L'estratto conto che si ottiene visualizza un elenco di tutti i pagamenti con scadenza compresa "
            "nell'intervallo, saldati o no: per ciascuno sono riportati il numero di conto corrente, la data di "
            "scadenza, l'importo, l'intestatario, l'esecutore e la prima riga della causale."),
        QStringLiteral(
            "Per ottenere il riepilogo di tutti i versamenti effettuati, basta lasciare in bianco i campi "
            "dell'esecutore e del conto corrente: l'elenco comprende allora ogni bollettino dell'intervallo. Il "
            "riepilogo può essere stampato con il pulsante Stampa riepilogo."),
    };
}
