#pragma once
#include <QString>
#include <QStringList>

// Titles of the help topics whose texts live here.
inline const QString kGeneralHelpTitle = QStringLiteral("Uno sguardo a Versalio.");
inline const QString kCardHelpTitle = QStringLiteral("Applicazione Archivio Anagrafico.");
inline const QString kSlipHelpTitle = QStringLiteral("Compilazione e stampa dei bollettini postali.");
inline const QString kSummaryHelpTitle = QStringLiteral("Riepilogo versamenti.");

// The general help of the main menu, one paragraph per entry, without line breaks.
QStringList GeneralHelpParagraphs();

// The help of the slip window (year panel and slip panel alike).
QStringList SlipHelpParagraphs();

// The help of the address-book card window.
QStringList CardHelpParagraphs();

// The help of the payments summary.
QStringList SummaryHelpParagraphs();
