#pragma once

#include "kovaEmailLote.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TkvOracleQuery;
class TkvOracleSession;

// HTML table cells of the batches' messages; each escapes its value.
namespace mailBase {
// "<td colspan=\"n\" align=\"…\">value</td>", each attribute only when given.
QString CelulaTexto(const QVariant &pvValor, int piColspan = 0, const QString &psAlign = QString());
// The date as "dd/mm/yyyy"; no date (null or invalid) gives an empty cell.
QString CelulaData(const QVariant &pvData, int piColspan = 0, const QString &psAlign = QString());
// Right-aligned amount as "#,##0.00" in Brazilian form ("1.234,56").
QString CelulaValor(double pnValor, int piColspan = 0);
}  // namespace mailBase

// Base of every e-mail batch: a descendant reads the rows of one batch into dbLote, builds
// one message per row with a letter template (NovoEmail, the composer's calls, Enviar) and
// records each message sent (RegistraEnvio). A failed message adds its error and ";" to Erros
// and the batch goes on.
class T_dmMailBase : public QObject {
    Q_OBJECT
public:
    using TEvento = TkovaEmailLote::TEvento;

    explicit T_dmMailBase(QObject *AOwner = nullptr);
    ~T_dmMailBase() override;

    // Runs batch piCodLote with a new module of class T, which is freed afterwards; returns
    // its Erros.
    template <typename T>
    static QString Execute(int piCodLote, TEvento pOnEnvio = {}, TEvento pOnErro = {})
    {
        T LModulo;
        LModulo.FaOnSend = std::move(pOnEnvio);
        LModulo.FaOnError = std::move(pOnErro);
        LModulo.ProcessaLote(piCodLote);
        return LModulo.Erros();
    }

    // The session that new modules read and record on (the program installs the main one).
    static void DefineSessaoPadrao(std::function<TkvOracleSession *()> pfSessao);

    void NovoEmail(int piCarta);
    void Enviar();

    const QString &Assunto() const { return FsAssunto; }
    const QString &Erros() const { return FsErros; }
    TkovaEmailLote *Email() const { return FoEmail.get(); }

    TkvOracleQuery *dbLote;
    TEvento FaOnError;
    TEvento FaOnSend;

    // Records that the current message was sent.
    virtual void RegistraEnvio() = 0;
    // Builds and sends every message of the batch.
    virtual void ProcessaLote(int piCodLote) = 0;
    // The recipients of the current row of dbLote.
    virtual QString Destinatarios() = 0;

private:
    std::unique_ptr<TkovaEmailLote> FoEmail;
    QString FsAssunto;
    QString FsErros;
};
