// The financial accounts driven offscreen as the demo users: João (company 1 only; the menu
// entry through his group) and the administrator. The list and its "Contas Ativas:" filter,
// a new account's defaults, the collection kind from bank and wallet, the groups that follow
// their boxes, the Santander rule, the user list saved with the account or dropped with it,
// and what is kept of a card.
#include "CadastroTeste.h"

#include "dmPrincipal.h"

#include "LVCX_Contas.h"
#include "LVCX_ContasRegras.h"
#include "LVCX_Contas_Cadastro.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvRodapeGrade.h"

#include <QComboBox>
#include <QFileDialog>
#include <QToolButton>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

struct TContas : TCadastro {
    explicit TContas(const char *psUsuario = "joao", int piCodUsuario = 3) : TCadastro("TdmLVCX_Contas", psUsuario, piCodUsuario)
    {
        P.dm->SetEmpresaSelecionada(1);
    }
    TdmLVCX_Contas *Modulo() const { return qobject_cast<TdmLVCX_Contas *>(pModulo); }
    TFLVCX_Contas *Lista() const { return qobject_cast<TFLVCX_Contas *>(pForm); }
    bool NaForma(QAction *pAcao, const std::function<void(TFLVCX_Contas_Cadastro &)> &pNaForma)
    {
        return ComJanela<TFLVCX_Contas_Cadastro>([pAcao] { pAcao->trigger(); }, pNaForma);
    }
    // Adds a user through "Incluir Usuário" and its dialog.
    void IncluiUsuario(TFLVCX_Contas_Cadastro &F, int piUsuario)
    {
        EXPECT_TRUE(ComJanela<TFFIN_LVCX_CadastroUsuario>([&F] { F.grUsuarios->acIncluir->trigger(); },
                                                          [piUsuario](TFFIN_LVCX_CadastroUsuario &D) {
                                                              D.edCodUsuario->SetEditValue(piUsuario);
                                                              D.ActionGravar->trigger();
                                                          }));
    }
    void FiltraAtivas(int piValor)
    {
        pForm->ActionRemoverFiltro->trigger();
        Lista()->edFiltroAtiva->setCurrentIndex(Lista()->edFiltroAtiva->findData(piValor));
        pForm->ActionFiltrar->trigger();
    }
    std::string Mensagem(const T_FormCadastro &F) const
    {
        return (F.ErroConsistencia() + QLatin1Char('|') + (Roteiro.Mensagens().isEmpty() ? QString() : Roteiro.Ultima().sTexto))
            .toStdString();
    }
    QString Usuarios(const QString &psConta) const
    {
        return Psql("SELECT coalesce(string_agg(codusuario::text, ',' ORDER BY codusuario), '-') FROM gxr.glb_relusuarioconta "
                    "WHERE codconta = " + psConta);
    }
};

// The form's rules without a screen: the Santander agreement, the kind of a bank, the active
// filter ("Todas" adds nothing).
TEST(TelaContas, RegrasDoFormulario)
{
    using namespace kvContasRegras;
    const struct {
        const char *sBanco;
        int iCobranca;
        const char *sConvenio;
        bool bFalta;
    } LaSantander[] = {{"033", 1, "", true}, {"033", 1, "  ", true}, {"033", 0, "", false}, {"033", 1, "3001", false},
                       {"341", 1, "", false}, {"", 1, "", false}};
    for (const auto &C : LaSantander)
        EXPECT_EQ(FaltaConvenioSantander(QLatin1String(C.sBanco), C.iCobranca, QLatin1String(C.sConvenio)), C.bFalta)
            << C.sBanco << C.iCobranca << C.sConvenio;
    const std::pair<const char *, const char *> LaTipos[] = {{"001", "cobBancoDoBrasil"}, {"033", "cobSantander"},
                                                             {"104", "cobCaixaEconomica"}, {"237", "cobBradesco"},
                                                             {" 341 ", "cobItau"}, {"756", "cobBancoob"},
                                                             {"999", "cobNenhum"}, {"", "cobNenhum"}};
    for (const auto &[LsNumero, LsTipo] : LaTipos)
        EXPECT_EQ(TipoCobrancaDoBanco(QLatin1String(LsNumero)), QLatin1String(LsTipo)) << LsNumero;
    EXPECT_EQ(NomesTiposCobranca().first(), QStringLiteral("cobNenhum"));
    EXPECT_EQ(FiltroAtiva(1), QStringLiteral("a.consAtiva=1"));
    EXPECT_EQ(FiltroAtiva(0), QStringLiteral("a.consAtiva=0"));
    EXPECT_EQ(FiltroAtiva(CiTodas), QString());
}

TEST(TelaContas, ListaDaEmpresaLiberadaComFiltroDeAtivasETodas)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContas T;
    ASSERT_NE(T.Lista(), nullptr);
    EXPECT_EQ(T.pForm->windowTitle(), QStringLiteral("Financeiro - Cadastro de Contas"));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0);
    // Company 1's active accounts only, by holder and description; the footer counts them
    // and sums their credit limits.
    EXPECT_EQ(T.Coluna(QStringLiteral("DESCRICAOCONTA")),
              (QStringList{"BB Movimento", "Caixa Cobrança", "Caixa da tesouraria", "Cartão corporativo", "Itaú Movimento",
                           "Santander Cobrança"}));
    EXPECT_EQ(T.pForm->Grade()->Rodape()->Texto(QStringLiteral("DESCRICAOCONTA")), QStringLiteral("6 conta(s)"));
    EXPECT_EQ(T.pForm->Grade()->Rodape()->Texto(QStringLiteral("LIMITECREDITO")), QStringLiteral("95.000,00"));
    Foto(*T.pForm, "contas_lista");
    const struct {
        int iValor;
        int iLinhas;
    } LaCasos[] = {{0, 1}, {kvContasRegras::CiTodas, 7}, {1, 6}};
    for (const auto &C : LaCasos) {
        T.FiltraAtivas(C.iValor);
        EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), C.iLinhas) << C.iValor;
    }
    // The edit form of a stored account in view mode, with its users, opens without a message.
    T.Foca(QStringLiteral("DESCRICAOCONTA"), QStringLiteral("Itaú Movimento"));
    EXPECT_TRUE(T.NaForma(T.pForm->ActionConsultar, [&](TFLVCX_Contas_Cadastro &F) {
        EXPECT_EQ(F.edCobrancaTipo->currentText(), QStringLiteral("cobItau"));
        EXPECT_EQ(T.Coluna(QStringLiteral("V_NOMEUSUARIO"), T.Modulo()->Qusuarios), QStringList{"JOAO"});
        EXPECT_FALSE(F.grUsuarios->acIncluir->isEnabled());
    }));
    // And in change mode, with its lookups read and the users' actions on.
    EXPECT_TRUE(T.NaForma(T.pForm->ActionAlterar, [&](TFLVCX_Contas_Cadastro &F) {
        EXPECT_EQ(F.edCodBanco->EditValue().toInt(), 3);
        EXPECT_EQ(F.edConsTipoConta->EditValue().toInt(), 135);
        EXPECT_TRUE(F.grUsuarios->acIncluir->isEnabled());
        EXPECT_FALSE(F.grCartao->isHidden());
    }));
    EXPECT_EQ(T.Roteiro.Mensagens().size(), 0) << T.Roteiro.Ultima().sTexto.toStdString();
}

TEST(TelaContas, NovaContaPadroesTipoDaCobrancaGruposESantander)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContas T;
    ASSERT_NE(T.Lista(), nullptr);
    T.Psql(QStringLiteral("INSERT INTO gxr.fin_banco (codbanco, descbanco, apelido, numero) VALUES (50, 'Banco Regional', 'REGIONAL', '999')"));
    T.Psql(QStringLiteral("UPDATE gxr.fin_banco SET consativo = 1"));
    QString LsConta;
    EXPECT_TRUE(T.NaForma(T.pForm->ActionNovo, [&](TFLVCX_Contas_Cadastro &F) {
        F.edBoolPodeCobranca->setFocus();
        LsConta = F.edCodConta->text();
        EXPECT_FALSE(LsConta.isEmpty());
        // The defaults, and no field for the card's security code or password.
        EXPECT_EQ(F.edCobrInstrucao01->text(), QStringLiteral("00"));
        EXPECT_EQ(F.edCobrInstrucao02->text(), QStringLiteral("1"));
        EXPECT_EQ(F.edCobrDiasBaixa->text(), QStringLiteral("10"));
        EXPECT_EQ(F.edConsTipoConta->EditValue().toInt(), 135);
        EXPECT_EQ(F.edCobrancaTipo->currentText(), QStringLiteral("cobNenhum"));
        EXPECT_EQ(F.edCobrancaTipo->count(), 7);
        for (TkvCheckBox *LpMarca : {F.edBoolPodeCobranca, F.edBoolPodePagar, F.edBoolPodeDebAuto})
            EXPECT_EQ(LpMarca->Valor(), QStringLiteral("1"));
        EXPECT_TRUE(F.grCobranca->isVisible());
        EXPECT_TRUE(F.grPagamento->isVisible());
        EXPECT_EQ(F.findChildren<QWidget *>(QRegularExpression(QStringLiteral("(?i)seguranca|senha"))).size(), 0);

        // The wallet picks the bank's kind: Itaú's, none for a bank of no kind.
        const struct {
            int iBanco;
            const char *sCarteira;
            const char *sTipo;
        } LaCasos[] = {{3, "109", "cobItau"}, {50, "1", "cobNenhum"}, {4, "101", "cobSantander"}};
        for (const auto &C : LaCasos) {
            F.edCodBanco->SetEditValue(C.iBanco);
            F.edCarteira->setText(QLatin1String(C.sCarteira));
            EXPECT_EQ(F.edCobrancaTipo->currentText(), QLatin1String(C.sTipo)) << C.iBanco;
        }
        // The groups follow their boxes.
        F.edBoolPodeCobranca->click();
        F.edBoolPodePagar->click();
        EXPECT_FALSE(F.grCobranca->isVisible());
        EXPECT_FALSE(F.grPagamento->isVisible());
        F.resize(1180, 560);
        Foto(F, "contas_cadastro_sem_grupos");
        F.edBoolPodePagar->click();
        EXPECT_TRUE(F.grPagamento->isVisible());

        F.edDescricaoConta->setText(QStringLiteral("Santander Folha"));
        F.edCartCredNumeroCartao->setText(QStringLiteral("5555 4444 3333 9876"));
        F.edCartCredTitular->setText(QStringLiteral("Kova Serviços"));
        T.IncluiUsuario(F, 2);
        // 033 without collection is accepted; with it, the agreement is asked first.
        F.edBoolPodeCobranca->click();
        EXPECT_TRUE(F.grCobranca->isVisible());
        F.edCobrConvenio->clear();
        F.resize(1180, 900);
        Foto(F, "contas_cadastro");
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_NE(T.Mensagem(F).find("Para utilizar a cobrança do banco Santander é obrigatório informar o Código de "
                                     "Transmissão fornecido pelo banco no campo Convênio/Código transmissão."),
                  std::string::npos)
            << T.Mensagem(F);
        // A refusal of the server rolls the account and its users back; the form keeps them.
        T.Psql(QStringLiteral("UPDATE gxr.fin_banco SET consativo = 0 WHERE codbanco = 4"));
        F.edCobrConvenio->setText(QStringLiteral("30010130009999"));
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_NE(T.Mensagem(F).find("O banco escolhido está inativo."), std::string::npos) << T.Mensagem(F);
        EXPECT_EQ(T.Usuarios(LsConta), QStringLiteral("-"));
        EXPECT_EQ(F.edDescricaoConta->text(), QStringLiteral("Santander Folha"));
        T.Psql(QStringLiteral("UPDATE gxr.fin_banco SET consativo = 1 WHERE codbanco = 4"));
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // Read as the owner: the instructions as texts, the kind, the card's last four digits,
    // the user with the account.
    EXPECT_EQ(T.Psql("SELECT concat_ws('|', codempresa, cobr_instrucao01, cobr_instrucao02, cobr_diasbaixa, constipoconta, "
                     "cobranca_tipo, cartcrednumerocartao, cartcredtitular, boolpodecobranca, boolpodepagar) FROM gxr.fin_conta "
                     "WHERE codconta = " + LsConta),
              QStringLiteral("1|00|1|10|135|cobSantander|9876|KOVA SERVIÇOS|1|1"));
    EXPECT_FALSE(T.Psql("SELECT row_to_json(c)::text FROM gxr.fin_conta c WHERE codconta = " + LsConta).contains("5555"));
    EXPECT_EQ(T.Usuarios(LsConta), QStringLiteral("2"));
}

TEST(TelaContas, UsuariosCanceladosNaoMudamNadaEGravadosComAConta)
{
    if (!TServidorTeste::Disponivel())
        return;
    TContas T("admin", 1);
    ASSERT_NE(T.Lista(), nullptr);
    T.Foca(QStringLiteral("DESCRICAOCONTA"), QStringLiteral("Itaú Movimento"));
    const auto Edita = [&](bool pbGrava) {
        return T.NaForma(T.pForm->ActionAlterar, [&](TFLVCX_Contas_Cadastro &F) {
            T.IncluiUsuario(F, 2);
            // João's row goes, after the question.
            F.grUsuarios->Grade()->setCurrentIndex(F.grUsuarios->Grade()->Modelo()->IndiceDaLinha(0, 0));
            T.Roteiro.Responde(mrYes);
            F.grUsuarios->acExcluir->trigger();
            EXPECT_EQ(T.Roteiro.Ultima().sTexto.trimmed(),
                      QStringLiteral("Confirma retirada de acesso à conta Itaú Movimento do usuário JOAO?"));
            EXPECT_EQ(T.Coluna(QStringLiteral("V_NOMEUSUARIO"), T.Modulo()->Qusuarios), QStringList{"MARIA"});
            // A folder button writes the chosen folder into its field.
            TdmPrincipal::DefineRespostaDialogoArquivo([](QFileDialog &D) {
                EXPECT_EQ(D.fileMode(), QFileDialog::Directory);
                return QStringLiteral("/srv/itau/ret");
            });
            F.btPastaRetorno->click();
            TdmPrincipal::DefineRespostaDialogoArquivo({});
            EXPECT_EQ(F.edPagaPastaRetorno->text(), QStringLiteral("/srv/itau/ret"));
            // A stored account keeps its kind whatever the wallet.
            F.edCodBanco->SetEditValue(1);
            F.edCarteira->setText(QStringLiteral("17"));
            EXPECT_EQ(F.edCobrancaTipo->currentText(), QStringLiteral("cobItau"));
            (pbGrava ? F.ActionGravar : F.ActionCancelar)->trigger();
        });
    };
    EXPECT_TRUE(Edita(false));
    EXPECT_EQ(T.Usuarios(QStringLiteral("5")), QStringLiteral("3"));
    T.Foca(QStringLiteral("DESCRICAOCONTA"), QStringLiteral("Itaú Movimento"));
    EXPECT_TRUE(Edita(true));
    EXPECT_EQ(T.Usuarios(QStringLiteral("5")), QStringLiteral("2"));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('|', codbanco, carteira, cobranca_tipo, paga_pastaretorno) FROM gxr.fin_conta "
                                    "WHERE codconta = 5")),
              QStringLiteral("1|17|cobItau|/srv/itau/ret"));
    // The administrator sees both companies.
    T.FiltraAtivas(kvContasRegras::CiTodas);
    EXPECT_EQ(T.pModulo->QPesquisa->RecordCount(), 9);
}

}  // namespace
