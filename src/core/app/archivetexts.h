#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/hints.h"

#include <QString>

// What the windows say alike about their archives.
namespace ArchiveTexts {

inline const QString kAccess = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                              "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                              "installazione del programma.");
// Another copy of the program kept the archive busy for longer than we wait.
inline const QString kInUse = QStringLiteral("Attenzione: l'archivio è in uso da un'altra copia del programma.\n\r\n\r"
                                             "Attendere che abbia terminato e riprovare.");
// What a failed archive action says: the in-use text when another copy held
// the archive, the window's own text for any other failure.
inline const QString& FailureText(ArchiveOutcome outcome, const QString& otherwise)
{
    return outcome == ArchiveOutcome::Busy ? kInUse : otherwise;
}
// A chosen line that no record of the archive gives any more: another copy
// changed or removed its record after the list was read.
inline const QString kNoLongerThere =
    QStringLiteral("Attenzione: la scheda selezionata non è più presente in archivio.\n\r\n\r"
                   "Nel frattempo è stata modificata o rimossa: aprire di nuovo l'elenco per visualizzare "
                   "le schede aggiornate.");
inline const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
inline const QString kChangesSaved =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kDuplicateNeedsStoredCard = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
inline const QString kDuplicateReady = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva per "
    "inserire la scheda in archivio.");

// The hints of the commands both windows have, under the same names.
inline constexpr HintRow kCommandHints[] = {
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
};

} // namespace ArchiveTexts
