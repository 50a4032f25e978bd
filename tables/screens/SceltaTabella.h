#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

// "Tabelle": the chooser that opens the lookup-table screens and runs the VAT rate change.
class SceltaTabella : public QDialog {
    Q_OBJECT
public:
    explicit SceltaTabella(QWidget* parent = nullptr);

private:
    // Table screens open beside the chooser and go away when closed; one copy of each: asked
    // again, the open one comes forward.
    void apri(const QString& chiave, const std::function<QDialog*()>& crea);
    void apriTabella(const QString& nome);
    void cambiaAliquota();

    QHash<QString, QPointer<QDialog>> aperte_;
};
