/*
 * Formats escaped table cells for the messages and runs the part of a batch that is common to its
 * descendants. A module takes its session from the installed function, NovoEmail creates a
 * composer on that session for each message, and Enviar either records the send or collects the
 * error.
 */
#include "mailBase.h"

#include "kvOracleQuery.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

// A colspan of 0 or an empty align leaves that attribute out.
QString Celula(const QString &psTexto, int piColspan, const QString &psAlign)
{
    QString LsCelula = QStringLiteral("<td");
    if (piColspan != 0)
        LsCelula += QStringLiteral(" colspan=\"%1\"").arg(piColspan);
    if (!psAlign.isEmpty())
        LsCelula += QStringLiteral(" align=\"%1\"").arg(psAlign.toHtmlEscaped());
    return LsCelula + QLatin1Char('>') + psTexto.toHtmlEscaped() + QStringLiteral("</td>");
}

std::function<TkvOracleSession *()> &SessaoPadrao()
{
    // Created on first use, so it is ready however early the program installs its function.
    static std::function<TkvOracleSession *()> LfSessao;
    return LfSessao;
}

}  // namespace

QString mailBase::CelulaTexto(const QVariant &pvValor, int piColspan, const QString &psAlign)
{
    return Celula(pvValor.toString(), piColspan, psAlign);
}

QString mailBase::CelulaData(const QVariant &pvData, int piColspan, const QString &psAlign)
{
    const QDate LdData = pvData.typeId() == QMetaType::QDateTime ? pvData.toDateTime().date() : pvData.toDate();
    return Celula(LdData.isValid() ? LdData.toString(QStringLiteral("dd/MM/yyyy")) : QString(), piColspan, psAlign);
}

QString mailBase::CelulaValor(double pnValor, int piColspan)
{
    return Celula(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pnValor, 'f', 2), piColspan,
                  QStringLiteral("right"));
}

T_dmMailBase::T_dmMailBase(QObject *AOwner) : QObject(AOwner), dbLote(new TkvOracleQuery(this))
{
    // Asked once per module; a function installed later affects only new modules.
    if (SessaoPadrao())
        dbLote->SetSession(SessaoPadrao()());
}

T_dmMailBase::~T_dmMailBase() = default;

void T_dmMailBase::DefineSessaoPadrao(std::function<TkvOracleSession *()> pfSessao)
{
    SessaoPadrao() = std::move(pfSessao);
}

void T_dmMailBase::NovoEmail(int piCarta)
{
    // If the constructor below throws, Email() is null instead of still holding the previous
    // message.
    FoEmail.reset();
    FoEmail = std::make_unique<TkovaEmailLote>(dbLote->Session(), piCarta);
    // The handlers are copied here, so they must be set before NovoEmail.
    FoEmail->OnError = FaOnError;
    FoEmail->OnSend = FaOnSend;
    FsAssunto = FoEmail->Assunto;
}

void T_dmMailBase::Enviar()
{
    // Needs a prior NovoEmail; a failure is only noted, so the batch can continue.
    if (FoEmail->Enviar())
        RegistraEnvio();
    else
        FsErros += FoEmail->ErroEnvio + QLatin1Char(';');
}
