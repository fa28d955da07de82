/*
 * Creates every window at start-up and holds six of them in globals. Each window is also recorded
 * in created(), in creation order. ShowMainForm shows the password window, so it needs CreateForms
 * first. DestroyForms deletes the windows in reverse order and then nulls the globals.
 */
#include "app/forms.h"

#include "addressbook/controlla.h"
#include "addressbook/esecutori.h"
#include "addressbook/esportaesecutori.h"
#include "addressbook/ricontatta.h"
#include "addressbook/trovaesecutori.h"
#include "app/allegacartella.h"
#include "app/avvio.h"
#include "app/cambiapassword.h"
#include "app/guida.h"
#include "app/info.h"
#include "app/password.h"
#include "app/splash.h"
#include "printing/stampabolbis.h"
#include "printing/stampabolter.h"
#include "slips/bollettino.h"
#include "slips/esportabollettini.h"
#include "slips/menuriepcosti.h"
#include "slips/riepcosti.h"
#include "slips/sliplists.h"
#include "slips/trovabollettini.h"

#include <QList>
#include <QWidget>

TfrmPassword* frmPassword = nullptr;
TfrmAvvio* frmAvvio = nullptr;
TfrmCambiaPassword* frmCambiaPassword = nullptr;
TfrmEsecutori* frmEsecutori = nullptr;
TfrmBollettino* frmBollettino = nullptr;
TfrmMenuRiepCosti* frmMenuRiepCosti = nullptr;

namespace {
// Every window created at start-up, in creation order. The start-up
// instances of the on-demand windows are never shown: each use creates its own.
QList<QWidget*>& created()
{
    // A function-local static, built on first use.
    static QList<QWidget*> list;
    return list;
}

template <typename T>
T* create(T*& global)
{
    // Sets the global and records the window, so DestroyForms frees it.
    global = new T();
    created().append(global);
    return global;
}

template <typename T, typename... Args>
void createUnused(const Args&... args)
{
    // Passes a null owner followed by any extra arguments; TfrmExpBollettini, for example, also
    // receives an empty QString.
    created().append(new T(nullptr, args...));
}
} // namespace

void CreateForms()
{
    create(frmPassword);
    create(frmAvvio);
    create(frmCambiaPassword);
    createUnused<TfrmCarta>();
    createUnused<TfrmCodFisc>();
    createUnused<TfrmGuida>();
    createUnused<TfrmIban>();
    createUnused<TfrmInfo>();
    createUnused<TfrmPartitaIva>();
    createUnused<TfrmSplash>();
    create(frmEsecutori);
    createUnused<TfrmAllegaCartella>();
    createUnused<TfrmRicontatta>();
    createUnused<TfrmTrovaEsecutori>();
    createUnused<TfrmExpEsecutori>();
    create(frmBollettino);
    createUnused<TfrmDaSaldare>();
    createUnused<TfrmScadute>();
    createUnused<TfrmExpBollettini>(QString());
    createUnused<TfrmTrovaBollettini>();
    create(frmMenuRiepCosti);
    createUnused<TfrmRiepCosti>();
    createUnused<TfrmStampaBolBis>();
    createUnused<TfrmStampaBolTer>();
}

void ShowMainForm()
{
    frmPassword->show();
}

void DestroyForms()
{
    // takeLast deletes the windows in reverse of their creation order.
    while (!created().isEmpty())
        delete created().takeLast();
    // Cleared so that later checks such as if (frmEsecutori) see no window.
    frmPassword = nullptr;
    frmAvvio = nullptr;
    frmCambiaPassword = nullptr;
    frmEsecutori = nullptr;
    frmBollettino = nullptr;
    frmMenuRiepCosti = nullptr;
}
