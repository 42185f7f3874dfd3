// The cost-centre writers and views over psql on a fresh demo database, as the demo users:
// joão (company 1, whose group holds the menu entry "Centros de Custos"), maria (no grant) and the
// administrator. Demo: cost centres 101..104 of company 1, 201..202 of company 2, and the
// hierarchy "Regionalização 2026" (01 Operações, 01.01 Regional São Paulo, 01.01.01 Zona Sul,
// 01.02 Regional Campinas, 02 Administrativo).
#include "ImprimeQt.h"
#include "BancoPsqlTeste.h"

#include <gtest/gtest.h>

namespace {

class TCentroCustosServidor : public TBancoPsqlTeste {
protected:
    static QString Novo(const QString &psCodigo, const QString &psEmpresa = QStringLiteral("1"),
                        const QString &psNo = QStringLiteral("NULL"))
    {
        return QStringLiteral("CALL pkgctcl.cadccusto('I', k, %1, 'TESTE', 3, 15, 30, 1, %2, NULL, 80, 3550308, NULL, %3);")
            .arg(psCodigo, psEmpresa, psNo);
    }
    QString No(const char *psDescricao)
    {
        return Super(QStringLiteral("SELECT idhierarquiaestr FROM gxr.cct_hierarquiaestr WHERE deschierarquiaestr = '%1'")
                         .arg(QString::fromUtf8(psDescricao)));
    }
    QString Arvore()
    {
        return Super("SELECT string_agg(h.codclassificacao || ' ' || h.deschierarquiaestr, ', ' ORDER BY h.codclassificacao)"
                     "  FROM gxr.cct_hierarquiaestr h JOIN gxr.cct_hierarquia x ON x.idhierarquia = h.idhierarquia"
                     " WHERE x.deschierarquia = 'Regionalização 2026'");
    }
    QString Alocacoes()
    {
        return Super("SELECT string_agg(c.codcc || '@' || a.codclassificacao, ',' ORDER BY c.codcc)"
                     "  FROM gxr.cct_hierarquiaestrcc a JOIN gxr.cct_ccusto c ON c.codccusto = a.idccusto");
    }
};

// CCUSTO/CODCC.AUTOMATICO × the code sent: the code stored, or the refusal.
TEST_F(TCentroCustosServidor, CodigoConformeAConfiguracao)
{
    const struct {
        const char *sConfig, *sCodigo, *sEsperado;
    } LaCasos[] = {
        {"0", "NULL", "ERRO Informe o código do centro de custo."},
        {"0", "500", "500"},
        {"0", "101", "ERRO O código 101 já pertence a outro centro de custo."},
        {"1", "NULL", "203"},   // the demo's highest is 202
        {"1", "500", "500"},
        {"1", "201", "ERRO O código 201 já pertence a outro centro de custo."},   // another company's
        {"2", "NULL", "ERRO Informe o código do centro de custo."},
        {"2", "500", "500"},
    };
    for (const auto &C : LaCasos) {
        Super(QStringLiteral("UPDATE gxr.glb_config SET valorchave = '%1' WHERE secaochave = 'CCUSTO_CODCC.AUTOMATICO'")
                  .arg(QLatin1String(C.sConfig)));
        EXPECT_EQ(Como("joao", "BEGIN; DO $$ DECLARE k numeric; BEGIN " + Novo(QLatin1String(C.sCodigo)) +
                                   " END $$; SELECT codcc FROM gxr.vw_cct_ccusto WHERE descrccusto = 'TESTE'; ROLLBACK;"),
                  QString::fromUtf8(C.sEsperado))
            << C.sConfig << " × " << C.sCodigo;
    }
    // A change that sends no code keeps the stored one, whatever the setting.
    EXPECT_EQ(Como("joao", "DO $$ DECLARE k numeric := 1; BEGIN CALL pkgctcl.cadccusto('U', k, NULL, 'PORTARIA', 3, 17, 30, 1,"
                           " 1, NULL, 80, 3550308, NULL, NULL); END $$;"
                           "SELECT codcc || '/' || situacao FROM gxr.vw_cct_ccusto WHERE codccusto = 1"),
              "101/INATIVO");
}

// The client's save is one transaction: the new cost centre and its regions under its new
// key, or, when a region is refused, nothing at all.
TEST_F(TCentroCustosServidor, RegioesComAChaveNovaNumaTransacao)
{
    auto Salva = [&](const char *psCodigo, const char *psSegunda) {
        return Como("joao", QStringLiteral("DO $$ DECLARE k numeric; r text; BEGIN CALL pkgctcl.cadccusto('I', k, %1, 'NOVO',"
                                           " 3, 15, 30, 1, 1, NULL, 80, 3550308, NULL, NULL);"
                                           " CALL pkgcpro.cadregiaocompraccusto('I', r, 1, k); r := NULL;"
                                           " CALL pkgcpro.cadregiaocompraccusto('I', r, %2, k); END $$")
                                .arg(QLatin1String(psCodigo), QLatin1String(psSegunda)));
    };
    EXPECT_EQ(Salva("600", "3"), "");
    EXPECT_EQ(Super("SELECT string_agg(r.codregiaocompra::text, ',' ORDER BY 1) FROM gxr.cpro_regiaocompraccusto r"
                    " JOIN gxr.cct_ccusto c ON c.codccusto = r.codccusto WHERE c.codcc = 600"),
              "1,3");
    EXPECT_EQ(Como("joao", "SELECT v_regiaocompra FROM gxr.vw_cct_ccusto WHERE codcc = 600"), "Grande São Paulo, Litoral");
    EXPECT_EQ(Salva("601", "99"), "ERRO Região de compra 99 não encontrada.");
    EXPECT_EQ(Salva("602", "1"), "ERRO A região de compra 1 já está ligada a este centro de custo.");
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.cct_ccusto WHERE codcc IN (601, 602)"), "0");
}

// maria holds no grant; joão's company is 1: rows of company 2, before or after, are refused;
// the hierarchy is the administrators'.
TEST_F(TCentroCustosServidor, DireitosNoServidor)
{
    const QString LsAntes = Super("SELECT md5(string_agg(c::text, '|' ORDER BY codccusto)) FROM gxr.cct_ccusto c");
    const QString LsModulo = QStringLiteral("ERRO Operação permitida somente a quem tem acesso ao módulo \"Centros de Custos\".");
    const QString LsEmpresa2 = QStringLiteral("ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    const QString LsAdmin = QStringLiteral("ERRO Operação permitida somente a administradores do sistema.");
    const struct {
        const char *sPapel;
        QString sChamada, sEsperado;
    } LaCasos[] = {
        {"maria", "DO $$ DECLARE k numeric; BEGIN " + Novo("700") + " END $$", LsModulo},
        {"joao", "DO $$ DECLARE k numeric; BEGIN " + Novo("700", "2") + " END $$", LsEmpresa2},
        {"joao", "DO $$ DECLARE k numeric := 5; BEGIN CALL pkgctcl.cadccusto('U', k, 201, 'X', 21, 15, 30, 2, 1, NULL,"
                 " 80, 3509502, NULL, NULL); END $$", LsEmpresa2},
        {"joao", "DO $$ DECLARE k numeric := 1; BEGIN CALL pkgctcl.cadccusto('U', k, 101, 'X', 3, 15, 30, 1, 2, NULL,"
                 " 80, 3550308, NULL, NULL); END $$", LsEmpresa2},
        {"joao", "DO $$ DECLARE k numeric := 5; BEGIN CALL pkgctcl.cadccusto('D', k, NULL, NULL, NULL, NULL, NULL, NULL,"
                 " NULL, NULL, NULL, NULL, NULL, NULL); END $$", LsEmpresa2},
        {"joao", "DO $$ DECLARE r text; BEGIN CALL pkgcpro.cadregiaocompraccusto('I', r, 3, 5); END $$", LsEmpresa2},
        {"maria", "DO $$ DECLARE r text; BEGIN CALL pkgcpro.cadregiaocompraccusto('I', r, 3, 1); END $$", LsModulo},
        {"joao", "DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.hierarquiacad('I', k, 'X', now()::timestamp(0), NULL); END $$",
         LsAdmin},
        {"joao", "DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.hierarquiaestrcad('I', k, 1, 1, 'X', 1); END $$", LsAdmin},
        {"joao", "DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.hierarquiaestrcccad('I', k, 4, 3); END $$", LsAdmin},
    };
    for (const auto &C : LaCasos)
        EXPECT_EQ(Como(C.sPapel, C.sChamada), C.sEsperado) << C.sChamada.toStdString();
    EXPECT_EQ(Super("SELECT md5(string_agg(c::text, '|' ORDER BY codccusto)) FROM gxr.cct_ccusto c"), LsAntes);
    EXPECT_EQ(Super("SELECT count(*) FROM gxr.cpro_regiaocompraccusto"), "4");
}

// What the register lists: joão sees his company's cost centres, each named from the
// customer's nickname and the complement, with state, city, centraliser and node; the
// allocations of other companies stay hidden.
TEST_F(TCentroCustosServidor, ListaDasEmpresasLiberadas)
{
    EXPECT_EQ(Como("joao", "SELECT string_agg(concat_ws('|', codcc, v_apelido, situacao, cidadeuf, cidade, nomecccentralizador,"
                           " v_alocadohierarquia), E'\\n' ORDER BY codcc) FROM gxr.vw_cct_ccusto"),
              "101|ED. AURORA - PORTARIA|ATIVO|SP|São Paulo|Zona Sul\n"
              "102|ED. AURORA - LIMPEZA|ATIVO|SP|São Paulo|PORTARIA|Zona Sul\n"
              "103|PÃO DOURADO - LOJA 2|INATIVO|SP|Campinas\n"
              "104|SEDE|ATIVO|SP|São Paulo|Administrativo");
    EXPECT_EQ(Como("joao", "SELECT string_agg(codcc::text, ',' ORDER BY codcc) FROM gxr.vw_cct_hierarquiaestrcc"), "101,102,104");
    EXPECT_EQ(Como("admin", "SELECT string_agg(codcc::text, ',' ORDER BY codcc) FROM gxr.vw_cct_hierarquiaestrcc"),
              "101,102,104,201");
}

// A node given on inclusion allocates the new cost centre there, once per hierarchy.
TEST_F(TCentroCustosServidor, NoDaInclusaoAlocaOCentroDeCusto)
{
    const QString LsCampinas = No("Regional Campinas");
    EXPECT_EQ(Como("joao", "DO $$ DECLARE k numeric; BEGIN " + Novo("610", "1", LsCampinas) + " END $$;"
                           "SELECT codclassificacao || ' ' || v_alocadohierarquia FROM gxr.vw_cct_ccusto WHERE codcc = 610"),
              "01.02 Regional Campinas");
    // a cost centre already in the hierarchy goes to no second node
    EXPECT_EQ(Como("admin", "DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.hierarquiaestrcccad('I', k, 4, 1); END $$"),
              "ERRO O centro de custo 101 - ED. AURORA - PORTARIA já está alocado no nó \"Zona Sul\" desta hierarquia.");
}

// "Incluir" numbers a node under its parent; a change of parent moves the node with its
// subtree and their allocations; a move under itself or a descendant changes nothing.
TEST_F(TCentroCustosServidor, MudarOPaiMoveASubarvore)
{
    const QString LsHierarquia = Super("SELECT idhierarquia FROM gxr.cct_hierarquia WHERE deschierarquia = 'Regionalização 2026'");
    const QString LsSaoPaulo = No("Regional São Paulo"), LsCampinas = No("Regional Campinas"), LsZonaSul = No("Zona Sul");
    EXPECT_EQ(Como("admin", QStringLiteral("DO $$ DECLARE k numeric; BEGIN CALL pkgctcl.hierarquiaestrcad('I', k, %1, %2,"
                                           " 'Centro', 1); END $$").arg(LsCampinas, LsHierarquia)),
              "");
    EXPECT_EQ(Arvore(), "01 Operações, 01.01 Regional São Paulo, 01.01.01 Zona Sul, 01.02 Regional Campinas, "
                        "01.02.01 Centro, 02 Administrativo");
    auto Move = [&](const QString &psNo, const QString &psPai, const char *psNome) {
        return Como("admin", QStringLiteral("DO $$ DECLARE k numeric := %1; BEGIN CALL pkgctcl.hierarquiaestrcad('U', k, %2,"
                                            " %3, '%4', 1); END $$").arg(psNo, psPai, LsHierarquia, QString::fromUtf8(psNome)));
    };
    const QString LsRecusa = QStringLiteral("ERRO PKGCTCL.HIERARQUIAESTRCAD: o nó \"Regional São Paulo\" não pode ficar abaixo"
                                            " de si mesmo nem de um nó abaixo dele.");
    EXPECT_EQ(Move(LsSaoPaulo, LsZonaSul, "Regional São Paulo"), LsRecusa);
    EXPECT_EQ(Move(LsSaoPaulo, LsSaoPaulo, "Regional São Paulo"), LsRecusa);
    const QString LsOutra = Super("SELECT idhierarquia FROM gxr.cct_hierarquia WHERE deschierarquia = 'Regionalização 2025'");
    EXPECT_EQ(Como("admin", QStringLiteral("DO $$ DECLARE k numeric := %1; BEGIN CALL pkgctcl.hierarquiaestrcad('U', k, 1,"
                                           " %2, 'X', 1); END $$").arg(LsSaoPaulo, LsOutra)),
              "ERRO PKGCTCL.HIERARQUIAESTRCAD: um nó não muda de hierarquia.");
    EXPECT_EQ(Alocacoes(), "101@01.01.01,102@01.01.01,104@02,201@01.02");

    EXPECT_EQ(Move(LsCampinas, LsSaoPaulo, "Regional Campinas"), "");
    EXPECT_EQ(Arvore(), "01 Operações, 01.01 Regional São Paulo, 01.01.01 Zona Sul, 01.01.02 Regional Campinas, "
                        "01.01.02.01 Centro, 02 Administrativo");
    EXPECT_EQ(Alocacoes(), "101@01.01.01,102@01.01.01,104@02,201@01.01.02");
    // to the root level: the next free number there
    EXPECT_EQ(Move(LsZonaSul, "NULL", "Zona Sul"), "");
    EXPECT_EQ(Alocacoes(), "101@03,102@03,104@02,201@01.01.02");
}

}  // namespace
