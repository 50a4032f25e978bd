#include "pos/screens/FinestreCassa.h"

#include "pos/screens/RegCassa.h"
#include "ui/Apertura.h"

void RegistraFinestreCassa()
{
    // The one way a till is built, from the launcher and from the menu alike: the document written
    // from the cart opens at once, to be completed and printed.
    RegistraCreazione(Finestra::Cassa, [](QWidget* padre) -> QDialog* {
        auto* cassa = new RegCassa(QString(), padre);
        cassa->collegaDocumento([cassa](int numeroTipo, qlonglong numero) {
            ApriFinestra(Finestra::Documento, cassa, QStringLiteral("%1/%2").arg(numeroTipo).arg(numero));
        });
        return cassa;
    });
}
