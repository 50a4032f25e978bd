#pragma once

#include "stock/Movimenti.h"

#include <QDialog>
#include <QList>
#include <QMap>

class ModelloMovimenti;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "MOVIMENTI": the sales-side movements of this store for one day, one operator or one
// operation, as the till's clerk looks them up, printed grouped by operation.
class FrmMov : public QDialog {
    Q_OBJECT
    // The operator shown and searched for.
    Q_PROPERTY(QString OperCorrente READ operCorrente WRITE setOperCorrente)
public:
    explicit FrmMov(QWidget* parent = nullptr);

    QString operCorrente() const;
    void setOperCorrente(const QString& operatore);

    // The criteria by caption: the four text fields and the operator list.
    QWidget* campo(const QString& etichetta) const { return campi_.value(etichetta); }
    QPushButton* pulsante(const QString& didascalia) const;
    QTableView* griglia() const { return griglia_; }
    const QList<Movimento>& righe() const;

    // Lists what the criteria select; nothing happens when none is given.
    void filtra();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLineEdit* nuovoTesto(const QString& etichetta);
    QPushButton* nuovoPulsante(const QString& didascalia, std::function<void()> azione);
    void scegliOperatore();
    void operazioneDellaRiga(const QModelIndex& indice);
    void stampa();

    bool aperta_ = false;
    QMap<QString, QWidget*> campi_;
    QMap<QString, QPushButton*> pulsanti_;
    QComboBox* operatore_ = nullptr;
    QTableView* griglia_ = nullptr;
    ModelloMovimenti* modello_ = nullptr;
};
