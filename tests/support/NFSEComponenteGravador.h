#pragma once

#include "NFSEComponente.h"
#include "NFSEProvedores.h"

#include <QStringList>

// A fiscal-document component that sends nothing: it resolves cities with the provider table,
// records each call with the configuration it found (the secrets by whether they are set,
// never their values) and everything it would log, answers the batch consult with
// sRespostaLote and goes through lStatus on every exchange.
class TNFSEComponenteGravador : public INFSEComponente {
public:
    TNFSEComponenteGravador()
    {
        connect(this, &INFSEComponente::Troca, this, [this](const QString &psOperacao, const QString &psPedido,
                                                             const QString &psResposta) {
            lLog << psOperacao + QLatin1Char('|') + psPedido + QLatin1Char('|') + psResposta;
        });
    }

    bool DefineCidade(int piCodIBGE) override
    {
        lChamadas << QStringLiteral("DefineCidade %1").arg(piCodIBGE);
        const std::optional<TNFSEProvedor> lProvedor = NFSEProvedores::PorCidade(piCodIBGE);
        FConfiguracao.iCodIBGECidade = piCodIBGE;
        FConfiguracao.sProvedor = lProvedor ? QString::fromLatin1(lProvedor->sProvedor) : QString();
        return lProvedor.has_value();
    }
    void Emitir(const QString &psLote, TNFSEModoEnvio, bool) override { Troca_(QStringLiteral("Emitir ") + psLote); }
    void ConsultarLote(const QString &psNumeroLote, const QString &psProtocolo) override
    {
        FConsultaLote.Limpa();
        FConsultaLote.sXMLRetorno = sRespostaLote;
        FConsultaLote.sProtocolo = psProtocolo;
        Troca_(QStringLiteral("ConsultarLote ") + psNumeroLote + QLatin1Char(' ') + psProtocolo);
    }
    void ConsultarNFSePorRps(const QString &psNumero, const QString &psSerie, const QString &psTipo) override
    {
        Troca_(QStringLiteral("ConsultarNFSePorRps %1 %2 %3").arg(psNumero, psSerie, psTipo));
    }
    void CarregarNFSe(const QString &psArquivo) override { lChamadas << QStringLiteral("CarregarNFSe ") + psArquivo; }
    void CancelarNFSe(const QString &psCodigo) override
    {
        FCancelamento.Limpa();
        FCancelamento.sCodigoCancelamento = psCodigo;
        Troca_(QStringLiteral("CancelarNFSe ") + psCodigo);
    }

    // What a call saw: issuer, environment, certificate serial and which secrets were set.
    QString Retrato() const
    {
        const TNFSEConfiguracao &c = FConfiguracao;
        return QStringList{c.sCNPJ, c.sInscricaoMunicipal, c.sRazaoSocial,
                           c.eAmbiente == TNFSEAmbiente::Producao ? QStringLiteral("producao") : QStringLiteral("homologacao"),
                           c.sNumeroSerie}
            .join(QLatin1Char('|'));
    }

    QStringList lChamadas, lLog;
    QList<TNFSEStatus> lStatus;
    QString sRespostaLote = QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse/></ConsultarLoteRpsResposta>");

private:
    void Troca_(const QString &psChamada)
    {
        lChamadas << psChamada + QLatin1Char(' ') + Retrato();
        for (TNFSEStatus leStatus : std::as_const(lStatus))
            MudaStatus(leStatus);
        emit Troca(psChamada, Retrato(), FConsultaLote.sXMLRetorno);
        MudaStatus(TNFSEStatus::Ocioso);
    }
};
