#pragma once
#include "core/addressbook/cardline.h"

#include <QString>
#include <functional>

class QWidget;

// How the other windows open the address book's on-demand windows. Each
// opener builds its window whole, owned by the caller, hands it what it needs,
// shows it modally and frees it when it closes; what comes back goes to the
// receiver the caller gives.

// Receives a picked card: called once, and only after the whole archive was
// read, with what loading every card whose line equals the chosen one in turn
// leaves (the last card's fields and number, the last valid recontact flag);
// a read that fails, or a line no card gives any more, hands nothing.
using CardReceiver = std::function<void(const TSchedaEsecutore& card, qint64 n)>;

// The search in the caller's pick mode: the card window loads the picked card
// whole (PickMode::Esecutori), the slip window fills its payer or payee from
// PayerOf or PayeeOf, the payments summary query its account from AccountOf.
void OpenCardSearch(QWidget* caller, PickMode mode, CardReceiver receive);
// The card window's list of the cards to recontact. It reads the archive
// whole before it is shown; when it cannot, it is never shown and the caller
// says so (the in-use or the access message).
void OpenRecontactList(QWidget* caller, CardReceiver receive);
// The card window's spreadsheet export of the whole address book, read whole
// first as the list is.
void OpenCardExport(QWidget* caller);

// The card window's check buttons, each on the trimmed text of the card's
// field. A tax code made only of digits is checked as a VAT number.
void OpenCodFiscCheck(QWidget* owner, const QString& cardText);
void OpenPartitaIvaCheck(QWidget* owner, const QString& cardText);
void OpenCartaCheck(QWidget* owner, const QString& cardText);
void OpenIbanCheck(QWidget* owner, const QString& cardText);
