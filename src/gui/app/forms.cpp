/*
 * Keeps one instance of each long-lived window in the globals below, builds them in a fixed order
 * and records each in a list so they can be freed together. CreateForms must run before
 * ShowMainForm, which dereferences the password window pointer without a check. DestroyForms frees
 * the windows last-created first and then resets every global to null, so a second call finds an
 * empty list and changes nothing.
 */
#include "gui/app/forms.h"

#include "gui/addressbook/esecutori.h"
#include "gui/app/avvio.h"
#include "gui/app/cambiapassword.h"
#include "gui/app/password.h"
#include "gui/slips/bollettino.h"
#include "gui/slips/menuriepcosti.h"

#include <QList>
#include <QWidget>

TfrmPassword* frmPassword = nullptr;
TfrmAvvio* frmAvvio = nullptr;
TfrmCambiaPassword* frmCambiaPassword = nullptr;
TfrmEsecutori* frmEsecutori = nullptr;
TfrmBollettino* frmBollettino = nullptr;
TfrmMenuRiepCosti* frmMenuRiepCosti = nullptr;

namespace {
// The long-lived windows, in creation order.
QList<QWidget*>& created()
{
    // A function-local static is built on first use, so the list exists whenever create runs,
    // whatever the order in which files are initialised.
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
} // namespace

void CreateForms()
{
    create(frmPassword);
    create(frmAvvio);
    create(frmCambiaPassword);
    create(frmEsecutori);
    create(frmBollettino);
    create(frmMenuRiepCosti);
}

void ShowMainForm()
{
    frmPassword->show();
}

void DestroyForms()
{
    // takeLast removes the pointer before it is deleted, so the list never holds a freed window;
    // windows go in reverse creation order.
    while (!created().isEmpty())
        delete created().takeLast();
    frmPassword = nullptr;
    frmAvvio = nullptr;
    frmCambiaPassword = nullptr;
    frmEsecutori = nullptr;
    frmBollettino = nullptr;
    frmMenuRiepCosti = nullptr;
}
