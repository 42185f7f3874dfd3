#pragma once

#include "KOVADMTela.h"

#include <QVariant>

class TkvOracleDataSet;
class TPkgctcl;

// "Postos de trabalho": the cost centres with posts or a PAC, with their posts, hours and
// employees against what the contracts sold; never edited in the list: opening a row shows
// the posts editor of that cost centre (its posts, postings with the month's simulation and
// the PAC). The posts and postings are written one by one (POSTOCAD, POSTOESCALACAD); the
// PAC's posts, the removal of an employee and the inspectors moved in batch run on the server.
class TdmCTCL_Postos : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmCTCL_Postos(QObject *AOwner = nullptr);
    ~TdmCTCL_Postos() override;

    // The module the forms use (the one last prepared).
    static TdmCTCL_Postos *Atual();

    TkvOracleDataSet *QPostos;        // posts of the current cost centre
    TkvOracleDataSet *QEscala;        // its postings with the month's marks D01 … D31
    TkvOracleDataSet *QQuadroPAC;     // the contracted staffing

    bool PermiteEdicao() override { return false; }
    bool PermiteInclusao() override { return false; }
    void Consultar() override;

    // The post form on QPostos, the posting form on QEscala: include 0, change 1, delete 2;
    // then that list is read again.
    void PostoAcao(int piAcao);
    void EscalaAcao(int piAcao);
    // "Remover funcionário" of the focused posting, after the question; whether it was removed.
    bool RetirarPosto();
    // "Criar Postos da PAC" of the current cost centre, after the question.
    bool CriaPostosPac();
    void MudaInspetorCC(const QVariant &piIDCCUSTO, const QVariant &piIDInspetorAntigo, const QVariant &piIDInspetorNovo);
    // The postings read again (after the focused post changed).
    void AtualizaEscalas();
    // Whether the user holds "Remover funcionário" (311) in the cost centre's company.
    bool PodeRemoverFuncionario();
    QVariant CCustoAtual() const { return FvCCusto; }
    // The post focused in the posts grid (a new posting belongs to it).
    QVariant PostoFocado() const;

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;

private:
    static TkvTipoAcaoCadastro Acao(int piAcao);
    void Reabre(TkvOracleDataSet *poDados);
    QVariant FvCCusto;
    QVariant FvPostoInclusao;
};
