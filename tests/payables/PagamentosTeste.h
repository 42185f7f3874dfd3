#pragma once
// João's session on a fresh demo copy with the payable titles' fixture (supplier 9001,
// slip type 9101) and what the cheque, release and DDA writers are tried on: Maria's session
// (no grant), titles stored by the superuser, calls refused in Portuguese.
#include "ErroBancoTeste.h"
#include "TitulosTeste.h"

#include <QFile>

#include <functional>

class TPagamentosTeste : public TTitulosTeste {
protected:
    void SetUp() override
    {
        TTitulosTeste::SetUp();
        Banco("DELETE FROM gxr.fin_cheque");
    }
    // A title of supplier 9001 (or piPessoa) in piEmpresa, awaiting release, with one
    // accounting row and one open instalment per (due date, value); returns its key.
    QString Titulo(int piEmpresa, const QString &psNumero, const QList<std::pair<QString, QString>> &paParcelas,
                   int piPessoa = 9001)
    {
        QString LsValor = QStringLiteral("0");
        for (const auto &[LsData, LsParcela] : paParcelas)
            LsValor += QLatin1Char('+') + LsParcela;
        const QString LsCodigo = Banco(QStringLiteral(
            "INSERT INTO gxr.fin_titulo (codempresa, codusuario, codtipodocumento, numerodocumento, "
            "dtemissaodocumento, codpessoa) VALUES (%1, 3, 9101, '%2', '2026-12-01', %3) RETURNING codtitulo")
                                           .arg(piEmpresa).arg(psNumero).arg(piPessoa)).section(QLatin1Char('\n'), 0, 0);
        Banco(QStringLiteral("INSERT INTO gxr.fin_titulovalor (codtitulo, codccusto, codclassificacao, valor) "
                             "VALUES (%1, 1, 9, %2)").arg(LsCodigo, LsValor));
        int LiParcela = 0;
        for (const auto &[LsData, LsParcela] : paParcelas)
            Banco(QStringLiteral("INSERT INTO gxr.fin_titulovencimento (codtitulo, parcela, dtvencimento, "
                                 "dtvencimentoreal, valor) VALUES (%1, %2, '%3', '%3', %4)")
                      .arg(LsCodigo).arg(++LiParcela).arg(LsData, LsParcela));
        return LsCodigo;
    }
    std::string Recusa(const std::function<void()> &pChamada, TkvOracleSession *pSessao = nullptr)
    {
        QString LsTexto;
        EXPECT_EQ(CodigoDoErro(pChamada, &LsTexto), 20201);
        (pSessao ? pSessao : FpSessao.get())->Rollback();
        return LsTexto.toStdString();
    }
    // What João reads through the views, as psql prints it.
    QString Joao(const QString &psSQL) { return FpBanco->PsqlComo("joao", psSQL).sSaida.trimmed(); }
    std::unique_ptr<TkvOracleSession> Maria()
    {
        auto LpSessao = std::make_unique<TkvOracleSession>();
        LpSessao->SetLogonDatabase(FpBanco->Conexao());
        LpSessao->SetLogonUsername(QStringLiteral("maria"));
        LpSessao->LogOn();
        return LpSessao;
    }
    // The lines of a text file (CRLF).
    static QStringList Linhas(const QString &psArquivo)
    {
        QFile LArquivo(psArquivo);
        EXPECT_TRUE(LArquivo.open(QIODevice::ReadOnly)) << psArquivo.toStdString();
        return QString::fromLatin1(LArquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};
