#include "app/forms.h"

#include "addressbook/esecutori.h"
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
#include "slips/menuriepcosti.h"
#include "slips/riepcosti.h"
#include "widgets/ui.h"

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

template <typename T>
void createUnused()
{
    created().append(new T(nullptr));
}
} // namespace

void CreateForms()
{
    create(frmPassword);
    create(frmAvvio);
    create(frmCambiaPassword);
    createUnused<TfrmGuida>();
    createUnused<TfrmInfo>();
    createUnused<TfrmSplash>();
    create(frmEsecutori);
    createUnused<TfrmAllegaCartella>();
    create(frmBollettino);
    create(frmMenuRiepCosti);
    createUnused<TfrmRiepCosti>();
    createUnused<TfrmStampaBolBis>();
    createUnused<TfrmStampaBolTer>();
}

void ShowMainForm()
{
    Ui::CenterOnScreen(frmPassword);
    frmPassword->show();
}

QWidget* AttachmentOwner(const QString& kind)
{
    if (kind == QLatin1String("bollettino"))
        return frmBollettino;
    if (kind == QLatin1String("esecutori"))
        return frmEsecutori;
    return nullptr;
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
