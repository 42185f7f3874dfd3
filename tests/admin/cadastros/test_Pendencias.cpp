// "Controle Dinâmico de Pendências" as the demo users use it: the list of what the user
// created or must resolve (an issue of both kinds once), its computed columns and row colours,
// a subject's attendant fixing the recipient, a delete that stays done, the read mark of an
// issue opened for change; and the alerts' server rules.
#include "CadastroTeste.h"

#include "GXR_Alerta.h"
#include "GXR_CDP.h"
#include "GXR_CDPGrupo.h"
#include "GXR_CDP_Cadastro.h"
#include "KOVAMensagem.h"
#include "Pkgcdp.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvGradeDetalhe.h"
#include "kvOracleQuery.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QColor CorDaLinha(TCadastro &T, const QString &psID)
{
    const int LiLinha = int(T.Coluna(QStringLiteral("IDPENDENCIA")).indexOf(psID));
    return T.pForm->Grade()->Modelo()->IndiceDaLinha(LiLinha, 0).data(Qt::ForegroundRole).value<QColor>();
}

QString Campo(TCadastro &T, const QString &psID, const char *psCampo)
{
    const int LiLinha = int(T.Coluna(QStringLiteral("IDPENDENCIA")).indexOf(psID));
    return LiLinha < 0 ? QStringLiteral("(ausente)") : T.Coluna(QLatin1String(psCampo)).value(LiLinha);
}

TEST(Pendencias, ListaUmaVezMensagemDeAtrasoECoresPelaOrdemDasRegras)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_CDP");
    ASSERT_NE(T.pForm, nullptr);
    // Issue 1's limit was yesterday (status 6002); 3's too, but it was attended (6004).
    T.Psql(QStringLiteral("UPDATE gxr.cdp_pendencia SET dtlimite = current_date - 1 WHERE idpendencia IN (1, 3)"));
    T.pModulo->Atualizar(true);
    // admin created 2 and 3 and must resolve 1, 3 (his group FINANCEIRO), 4 and 5: 3 once.
    QStringList LslIDs = T.Coluna(QStringLiteral("IDPENDENCIA"));
    LslIDs.sort();
    EXPECT_EQ(LslIDs, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Campo(T, "3", "TIPOSOLICITACAO"), QStringLiteral("Pendências que preciso resolver"));
    EXPECT_EQ(Campo(T, "2", "TIPOSOLICITACAO"), QStringLiteral("Minhas solicitações"));
    EXPECT_EQ(Campo(T, "1", "MENSAGEM").toStdString(), "Pendência 1 atrasada há pelo menos 1 dias.");
    EXPECT_EQ(Campo(T, "3", "MENSAGEM"), QString());
    EXPECT_EQ(Campo(T, "1", "COMENTARIOLIDO"), QStringLiteral("Solicitante não leu"));
    EXPECT_EQ(Campo(T, "4", "COMENTARIOLIDO"), QStringLiteral("Responsável não leu"));
    const struct {
        const char *sID;
        QColor cCor;
    } CCores[] = {{"3", Qt::blue}, {"2", Qt::red}, {"1", Qt::magenta}, {"4", QColor(0, 128, 0)}, {"5", Qt::black}};
    for (const auto &C : CCores)
        EXPECT_EQ(CorDaLinha(T, QLatin1String(C.sID)), C.cCor) << C.sID;
    EXPECT_EQ(T.pForm->Grade()->CampoAgrupado(), QStringLiteral("TIPOSOLICITACAO"));
    T.pForm->Grade()->expandAll();
    Foto(*T.pForm, "pendencias_lista");
}

TEST(Pendencias, AtendenteDoAssuntoFixaODestinatarioEExclusaoFica)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_CDP", "joao", 3);
    ASSERT_NE(T.pForm, nullptr);
    EXPECT_TRUE(ComJanela<TFGXR_CDP_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFGXR_CDP_Cadastro &F) {
        EXPECT_FALSE(F.grIdentificacao->isVisibleTo(&F));
        EXPECT_FALSE(F.edIDResponsavel->isEnabled());
        F.edIDGrupo->SetEditValue(1);
        // "Dúvida de uso" has no attendant: the creator chooses.
        F.edIDGrupoAssunto->SetEditValue(2);
        EXPECT_TRUE(F.edIDResponsavel->isEnabled());
        // "Acesso ao sistema" is attended by the administrator.
        F.edIDGrupoAssunto->SetEditValue(1);
        EXPECT_EQ(F.edIDResponsavel->EditValue().toInt(), 1);
        EXPECT_FALSE(F.edIDResponsavel->isEnabled());
        F.edDescricaoSolicitacao->setPlainText(QStringLiteral("Criar o usuário da nova analista."));
        F.resize(720, 600);
        Foto(F, "pendencias_cadastro");
        F.ActionGravar->trigger();
    }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
    const QString LsNova = T.Psql(QStringLiteral("SELECT idpendencia FROM gxr.cdp_pendencia WHERE descricaosolicitacao LIKE 'Criar o usuário%'"));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT idsolicitante || '/' || idresponsavel || '/' || consstatus || '/' || consorigem"
                                    " FROM gxr.cdp_pendencia WHERE idpendencia = ") + LsNova),
              QStringLiteral("3/1/6001/6020"));

    // A delete of his own issue without comments is done, and stays done after a refresh.
    T.Foca(QStringLiteral("IDPENDENCIA"), LsNova);
    T.Roteiro.Responde(mrYes);
    EXPECT_TRUE(ComJanela<TFGXR_CDP_Cadastro>([&] { T.pForm->ActionApagar->trigger(); },
                                              [&](TFGXR_CDP_Cadastro &F) { F.cxButtonExcluir->click(); }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.cdp_pendencia WHERE idpendencia = ") + LsNova), QStringLiteral("0"));
    T.pModulo->Atualizar(true);
    EXPECT_FALSE(T.Coluna(QStringLiteral("IDPENDENCIA")).contains(LsNova));
    // Someone else's issue, or one with comments, the server keeps.
    TPkgcdp LCdp(T.P.dm->SessaoORCL);
    for (const int LiPendencia : {1, 2}) {
        QVariant LvID = LiPendencia;
        EXPECT_THROW(LCdp.Pendenciacad("D", LvID, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}), EkvErroBanco) << LiPendencia;
    }
    T.P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.cdp_pendencia WHERE idpendencia IN (1, 2)")), QStringLiteral("2"));

    // Issue 2 is for joão, unread: opening it for change marks it read, though he cancels.
    T.Foca(QStringLiteral("IDPENDENCIA"), QStringLiteral("2"));
    EXPECT_TRUE(ComJanela<TFGXR_CDP_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFGXR_CDP_Cadastro &F) {
        EXPECT_TRUE(F.grIdentificacao->isVisibleTo(&F));
        EXPECT_FALSE(F.edIDGrupo->isEnabled());
        F.ActionCancelar->trigger();
    }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT conspendencialida FROM gxr.cdp_pendencia WHERE idpendencia = 2")), QStringLiteral("1"));
}

TEST(Pendencias, ComentarioMudaOStatusEAlertasDoServidor)
{
    if (!TServidorTeste::Disponivel())
        return;
    TCadastro T("TdmGXR_CDP", "joao", 3);
    ASSERT_NE(T.pForm, nullptr);
    // A comment on issue 1 (joão's, for the administrator) sets its status, addressed to him.
    TPkgcdp LCdp(T.P.dm->SessaoORCL);
    LCdp.Pendenciacomentarioadd(1, "Já conversei com o gestor.", 6003);
    T.P.dm->SessaoORCL->Commit();
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT p.consstatus || '/' || c.idusuariopara || '/' || c.conscomentariolido"
                                    " FROM gxr.cdp_pendencia p JOIN gxr.cdp_pendenciacomentario c USING (idpendencia)"
                                    " WHERE p.idpendencia = 1 AND c.idcriadopor = 3")),
              QStringLiteral("6003/1/0"));
    // Nobody but the creator and the resolver reaches an issue: 4 is maria's for the admin.
    EXPECT_THROW(LCdp.Pendencialida(4), EkvErroBanco);
    T.P.dm->SessaoORCL->Rollback();

    // Who sees an alert is the administrators' (joão is refused), and an alert's statement
    // that writes fails and writes nothing.
    QVariant LvAcesso;
    EXPECT_THROW(LCdp.Alertaacessocad("I", LvAcesso, 1, 3), EkvErroBanco);
    T.P.dm->SessaoORCL->Rollback();
    T.Psql(QStringLiteral("INSERT INTO gxr.cdp_alerta (idalerta, titulo, sqlalerta) VALUES (9, 'Apaga',"
                          " 'DELETE FROM gxr.cdp_pendencia RETURNING ''x'' AS mensagem')"));
    TkvOracleQuery LAlerta;
    LAlerta.SetSession(T.P.dm->SessaoORCL);
    LAlerta.SetSQL(T.Psql(QStringLiteral("SELECT sqlalerta FROM gxr.cdp_alerta WHERE idalerta = 9")));
    EXPECT_THROW(LAlerta.ExecuteConsultaArmazenada(), EkvErroBanco);
    T.P.dm->SessaoORCL->Rollback();
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.cdp_pendencia")), QStringLiteral("5"));
}

TEST(Pendencias, AssuntosDoGrupoEAcessoAosAlertasPelasTelas)
{
    if (!TServidorTeste::Disponivel())
        return;
    {
        // A subject of "Financeiro" attended by the group OPERAÇÕES, through its dialog.
        TCadastro T("TdmGXR_CDPGrupo");
        auto *LpForm = qobject_cast<TFGXR_cdpgrupo *>(T.pForm);
        ASSERT_NE(LpForm, nullptr);
        T.Foca(QStringLiteral("DESCGRUPO"), QStringLiteral("Financeiro"));
        auto *LpModulo = qobject_cast<TdmGXR_CDPGrupo *>(T.pModulo);
        EXPECT_EQ(T.Coluna(QStringLiteral("DESCCLASSIFICADOR"), LpModulo->QClassificador), QStringList({"Fornecedor"}));
        EXPECT_TRUE(ComJanela<TFGXR_cdpgrupo_CadastroAssunto>([&] { LpForm->grAssuntos->acIncluir->trigger(); },
                                                              [&](TFGXR_cdpgrupo_CadastroAssunto &D) {
                                                                  EXPECT_EQ(D.windowTitle(), QStringLiteral("Inclusão de assunto de pendência"));
                                                                  D.edDescGrupoAssunto->setText(QStringLiteral("Reembolso"));
                                                                  D.edIDUsuarioAtend->SetEditValue(11);
                                                                  D.acGravar->trigger();
                                                              }));
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT idgrupo || '/' || idusuarioatend || '/' || constpassunto || '/' || consativo"
                                        " FROM gxr.cdp_grupoassunto WHERE descgrupoassunto = 'Reembolso'")),
                  QStringLiteral("2/11/6031/1"));
        EXPECT_TRUE(T.Coluna(QStringLiteral("USUARIOATEND"), LpModulo->QAssunto).contains(QStringLiteral("Operações (Grupo)")));
        Foto(*LpForm, "pendencias_grupos");
    }
    {
        // The maker's administrator lets joão see the demo's alert; the list itself is read-only.
        TCadastro T("TdmGXR_Alerta", "admin", 1, true);
        auto *LpForm = qobject_cast<TFGXR_Alerta *>(T.pForm);
        ASSERT_NE(LpForm, nullptr);
        EXPECT_FALSE(LpForm->ActionNovo->isVisible());
        auto *LpModulo = qobject_cast<TdmGXR_Alerta *>(T.pModulo);
        EXPECT_EQ(T.Coluna(QStringLiteral("USUARIO"), LpModulo->QAcesso), QStringList({"ADMIN"}));
        EXPECT_TRUE(ComJanela<TFGXR_Alerta_CadastroAcesso>([&] { LpForm->grAcesso->acIncluir->trigger(); },
                                                           [&](TFGXR_Alerta_CadastroAcesso &D) {
                                                               D.edIDUsuario->SetEditValue(3);
                                                               D.acGravar->trigger();
                                                           }));
        EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT string_agg(codusuario::text, ',' ORDER BY codusuario) FROM gxr.cdp_alertausuario"
                                        " WHERE idalerta = 1")),
                  QStringLiteral("1,3"));
        EXPECT_FALSE(LpModulo->QAcesso->FieldByName(QStringLiteral("IDALERTAACESSO")).AsString().isEmpty());
        Foto(*LpForm, "pendencias_alertas");
    }
}

}  // namespace
