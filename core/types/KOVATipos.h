#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>

// A set of members of an enumeration, kept as bits by the members' order of declaration
// (up to 64 members), so the lookups can walk it in that order.
template <typename E>
class TkvConjunto {
public:
    constexpr TkvConjunto() = default;
    constexpr TkvConjunto(std::initializer_list<E> paMembros)
    {
        for (E LMembro : paMembros)
            FiBits |= Bit(LMembro);
    }

    constexpr bool Contem(E paMembro) const { return (FiBits & Bit(paMembro)) != 0; }
    constexpr bool Vazio() const { return FiBits == 0; }
    constexpr TkvConjunto &Inclui(E paMembro) { FiBits |= Bit(paMembro); return *this; }
    constexpr TkvConjunto &Exclui(E paMembro) { FiBits &= ~Bit(paMembro); return *this; }

    // Calls pfFuncao for each member held, in declaration order.
    template <typename F>
    void ParaCada(F pfFuncao) const
    {
        for (int i = 0; i < 64; ++i)
            if (FiBits & (quint64(1) << i))
                pfFuncao(static_cast<E>(i));
    }

    constexpr bool operator==(const TkvConjunto &) const = default;
    constexpr TkvConjunto operator|(TkvConjunto paOutro) const { return FromBits(FiBits | paOutro.FiBits); }
    constexpr TkvConjunto operator&(TkvConjunto paOutro) const { return FromBits(FiBits & paOutro.FiBits); }
    constexpr TkvConjunto operator-(TkvConjunto paOutro) const { return FromBits(FiBits & ~paOutro.FiBits); }

private:
    static constexpr quint64 Bit(E paMembro) { return quint64(1) << static_cast<int>(paMembro); }
    static constexpr TkvConjunto FromBits(quint64 piBits) { TkvConjunto L; L.FiBits = piBits; return L; }

    quint64 FiBits = 0;
};

// Logon data held by the application controller and filled by the logon.
struct TDadosLogon {
    QString Servidor;
    QString UsuarioConexao;
    QString SenhaConexao;
    qint32 CodUsuario = 0;
    QString Nomelogon;
    QString SenhaDigitada;
    QString Senha;
    bool AdminKOVA = false;
    bool AdminSistema = false;
};

// Option types of the lookup controls and the report bridge. The members keep their order
// of declaration; the lookups translate them to the database's codes.
enum TkvLookUpFormaAbrir { kvfaAbrir, kvfaNaoAbrir, kvfaAbrirSelecionado };

enum TkvProdutoSituacaoItem { psAtivos, psInativos, psExcluidos, psPendente };
using TkvProdutoSituacao = TkvConjunto<TkvProdutoSituacaoItem>;

enum TkvProdutoEstoqueItem { peQuantidade, pePatrimonio, peSemEstoque };
using TkvProdutoEstoque = TkvConjunto<TkvProdutoEstoqueItem>;

enum TkvEmpresaEscopoItem { eeMatriz, eeLiberadasUsuario };
using TkvEmpresaEscopo = TkvConjunto<TkvEmpresaEscopoItem>;

enum TkvEmpresaSituacaoItem { esAtivas, esInativas, esEmEncerramento, esBoqueada };
using TkvEmpresaSituacao = TkvConjunto<TkvEmpresaSituacaoItem>;

enum TkvCCustoChave { cucCodCCusto, cucCodCC };

enum TkvContaContabilTipoItem {
    cctContasResultado,
    cctAtivo,
    cctPassivo,
    cctReceitaBruta,
    cctAcresimosDescontos,
    cctCustos,
    cctDespesasAdministrativas,
    cctReceitasDespesasFinanceiras,
    cctOutrasReceitasDespesas,
    cctSintetica,
    cctCustoAdministrativo,
    cctFiltraFinanceiro,
    cctFiltraOrcamento
};
using TkvContaContabilTipo = TkvConjunto<TkvContaContabilTipoItem>;

enum TkvFuncionarioSituacaoItem { kvfsAtivo, kvfsAfastado, kvfsDemitido, kvfsExcluido, kvfsEmProcDemi };
using TkvFuncionarioSituacao = TkvConjunto<TkvFuncionarioSituacaoItem>;

enum TkvFuncionarioBase { kvfbDURN, kvfbGXR };

enum TkvUsuarioSituacaoItem { kvusAtivo, kvusInativo, kvusFerias, kvusAfastado, kvusDemitido, kvusExcluido };
using TkvUsuarioSituacao = TkvConjunto<TkvUsuarioSituacaoItem>;
