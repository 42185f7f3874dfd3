#pragma once

#include "KOVADMTela.h"

class TkvOracleDataSet;

// "Usuários do Sistema": users and groups (vw_glb_usuario, written by PKGGLB.USUARIOCAD) with
// what is granted to each: group memberships, companies, stock places and operations, nodes
// of the cost-centre hierarchy, approval limits, the members of a group and the menu rights
// (the rights tree). The detail datasets follow the focused row; each writes its rows at once
// through its package procedure.
class TdmADM_Usuario : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmADM_Usuario(QObject *AOwner = nullptr);
    ~TdmADM_Usuario() override;

    // The kinds of row (consGrupo).
    enum { CiUsuario = 81, CiGrupoSistema = 82, CiGrupo = 83 };

    TkvOracleDataSet *QGrupos;
    TkvOracleDataSet *QHierarquia;
    TkvOracleDataSet *QEmpresas;
    TkvOracleDataSet *QOperacoes;
    TkvOracleDataSet *QLocais;
    TkvOracleDataSet *QUsuariosGrupo;
    TkvOracleDataSet *QAlcadas;
    // The rights tree of the user last passed to AcessaAtualiza.
    TkvOracleDataSet *QAcesso;

    bool PermiteEdicao() override;
    // Code and kind of the focused row; 0 without one.
    int CodUsuarioFocado() const;
    int TipoFocado() const;
    int CodUsuarioAcesso() const { return FiCodUsuarioAcesso; }

    // Reopens the detail datasets for the focused row, each on its own (a failure warns and
    // leaves that one closed).
    void AbreDetalhes();
    void FechaDetalhes();
    // Reloads the rights tree for the focused row, unless the list is busy.
    void AcessaAtualiza();
    // Grants or withdraws one entry for the tree's user; refused (with the warning) when the
    // entry comes from a group. True when written.
    bool DefineAcesso(int piCodMenu, bool pbAcesso);
    void AcessaTudo();
    void AcessaNada();

    // The detail dialogs: 0 insert, 1 change, 2 delete.
    void grupoAcao(int piTipo);
    void empresaAcao(int piTipo);
    void localEstoqueAcao(int piTipo);
    void operacaoAcao(int piTipo);
    void hierarquiaAcoes(int piTipo);
    void alcadaAcao(int piTipo);
    void UsuariosGrupoAcao(int piTipo);

    void LogAcoes();
    // Gives the focused user a new one-time password and shows it once.
    void SenhaPadrao();

signals:
    // The rights tree was read again.
    void AcessoAtualizado();
    // The detail datasets were read again.
    void DetalhesAbertos();

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void AposAtualizar() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    struct TDetalhe;
    void EditaDetalhe(const TDetalhe &pDetalhe, int piTipo);
    // The one-time password of the focused user, after the server gave one.
    void MostraSenhaProvisoria(const QString &psSenha);

    int FiCodUsuarioAcesso = 0;
    // The password the server gave the user just inserted; shown once the row is committed.
    QString FsSenhaNova;
};
