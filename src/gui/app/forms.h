#pragma once
#include <QString>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmEsecutori;
class TfrmBollettino;
class TfrmMenuRiepCosti;

// The long-lived windows, one instance each, reached by every other window.
extern TfrmPassword* frmPassword;
extern TfrmAvvio* frmAvvio;
extern TfrmCambiaPassword* frmCambiaPassword;
extern TfrmEsecutori* frmEsecutori;
extern TfrmBollettino* frmBollettino;
extern TfrmMenuRiepCosti* frmMenuRiepCosti;

// Creates the long-lived windows in the program's order; only the password window
// is then shown. DestroyForms frees them all again.
void CreateForms();
void ShowMainForm();
void DestroyForms();
