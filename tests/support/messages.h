#pragma once
// The archive messages the windows show, as
// the tests expect them: written out here once, never taken from the program.
#include <QString>

inline const QString kAccess =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
                   "possedere i privilegi di scrittura nella cartella di installazione del programma.");
inline const QString kInUse = QStringLiteral("Attenzione: l'archivio è in uso da un'altra copia del programma.\n\r\n\r"
                                             "Attendere che abbia terminato e riprovare.");
inline const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
inline const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
inline const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
