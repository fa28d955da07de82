#include "gui/app/forms.h"

#include "gui/addressbook/controlla.h"
#include "gui/addressbook/esecutori.h"
#include "gui/addressbook/esportaesecutori.h"
#include "gui/addressbook/ricontatta.h"
#include "gui/addressbook/trovaesecutori.h"
#include "gui/app/allegacartella.h"
#include "gui/app/avvio.h"
#include "gui/app/cambiapassword.h"
#include "gui/app/guida.h"
#include "gui/app/info.h"
#include "gui/app/password.h"
#include "gui/app/splash.h"
#include "gui/printing/stampabolbis.h"
#include "gui/printing/stampabolter.h"
#include "gui/services/modal.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/esportabollettini.h"
#include "gui/slips/menuriepcosti.h"
#include "gui/slips/riepcosti.h"
#include "gui/slips/sliplists.h"
#include "gui/slips/trovabollettini.h"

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
// instances of the on-demand windows are never shown: each use creates its
// own, and these hold nothing (MakingStartUpInstance, modal.h).
QList<QWidget*>& created()
{
    static QList<QWidget*> list;
    return list;
}

template <typename T>
T* create(T*& global)
{
    global = new T();
    created().append(global);
    return global;
}

template <typename T, typename... Args>
void createUnused(const Args&... args)
{
    const StartUpInstanceScope startUp;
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
    while (!created().isEmpty())
        delete created().takeLast();
    frmPassword = nullptr;
    frmAvvio = nullptr;
    frmCambiaPassword = nullptr;
    frmEsecutori = nullptr;
    frmBollettino = nullptr;
    frmMenuRiepCosti = nullptr;
}
