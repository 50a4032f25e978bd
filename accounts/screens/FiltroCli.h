#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QLineEdit;
class QTableView;
class ModelloFiltroCli;

// "RICERCA CLIENTI": the partner whose name, holder, town, province, VAT number or tax code
// holds the key, chosen by the user (or at once when only one does). Empty when cancelled.
QString ScegliCliente(const QString& chiave, QWidget* parent = nullptr);

// The window behind ScegliCliente, rebuilt at every call. The search runs as it is built: when
// that search alone decides (one partner only), the window has nothing left to ask.
class FiltroCli : public QDialog {
    Q_OBJECT
public:
    explicit FiltroCli(const QString& chiave, QWidget* parent = nullptr);

    QString scelto() const { return scelto_; }
    bool concluso() const { return concluso_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ricarica();
    void scegliRiga(int riga);
    void termina(const QString& scelto, DialogCode esito);

    QLineEdit* chiave_;
    QLineEdit* record_;
    QButtonGroup* ordine_;
    QTableView* griglia_;
    ModelloFiltroCli* modello_;
    QString scelto_;
    bool concluso_ = false;
};
