/*
 * Runs a report: reads its datasets, walks the master rows through groups, details and totals, and
 * lays the bands out on pages. Executa sets the order, TContexto answers the names that
 * expressions ask for, and TDiagramador measures and places the bands. They share the cursors, the
 * aggregate scope and the page number held by the context, which must be right before a band is
 * printed because its texts are evaluated then. The page total is a marker until Conclui, which
 * has to run after the last page. Errors in band texts and queries become exceptions that name the
 * expression or dataset.
 */
#include "kvRelExecucao.h"

#include "kvRelExpressao.h"
#include "kvRelFormato.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// Stands for the page count while pages are laid out; replaced once it is known.
const QString CsTotalPaginas = QStringLiteral("\x01TP\x01");
// Dots per millimetre at 600 per inch, about 23.62. The PDF is painted at the same resolution, so
// the measured height of a wrapped text suits what is painted.
constexpr double CnPontosMedida = 600 / 25.4;

[[noreturn]] void Falha(const QString &psTexto) { throw std::runtime_error(psTexto.toStdString()); }

bool Nome(const QString &psNome, std::initializer_list<const char *> paNomes)
{
    for (const char *LsNome : paNomes)
        if (psNome.compare(QLatin1String(LsNome), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant Converte(const QVariant &pvValor, TkvRelTipoParametro peTipo)
{
    if (pvValor.isNull() || !pvValor.isValid())
        return {};
    // An empty edit is no value, as an empty text is NULL for the database.
    if (pvValor.typeId() == QMetaType::QString && pvValor.toString().trimmed().isEmpty())
        return {};
    switch (peTipo) {
    case TkvRelTipoParametro::Inteiro: {
        // Integers do not pass through double, which would round them beyond 2^53:
        // 9007199254740993 would become 9007199254740992.
        if (pvValor.typeId() == QMetaType::LongLong || pvValor.typeId() == QMetaType::Int)
            return pvValor.toLongLong();
        // What is no number is read from its text; one that does not parse gives 0.
        if (!kvRelFormato::EhNumero(pvValor))
            return pvValor.toString().trimmed().toLongLong();
        // A real that fits no integer is no value.
        const double LnValor = std::trunc(pvValor.toDouble());
        // The bound is 2^63, the first double above the 64-bit range, where the conversion would
        // be undefined. Decimals are cut toward zero before it: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(LnValor) || std::fabs(LnValor) >= 9223372036854775808.0)
            return {};
        return qlonglong(LnValor);
    }
    case TkvRelTipoParametro::Numero:
        // Texts are read with Brazilian separators, so "1.234,56" gives 1234.56; an unreadable one
        // gives 0.
        return pvValor.typeId() == QMetaType::QString
                   ? QVariant(QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(pvValor.toString().trimmed()))
                   : QVariant(pvValor.toDouble());
    case TkvRelTipoParametro::Data:
        if (kvRelFormato::EhData(pvValor))
            return pvValor;
        // A text in another form gives an invalid date and no error.
        return QDate::fromString(pvValor.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    case TkvRelTipoParametro::Texto:
    case TkvRelTipoParametro::Desconhecido:    // a value of no declared type goes as its text
        return kvRelFormato::Texto(pvValor);
    default:
        return pvValor;
    }
}

}  // namespace

int TkvRelTabela::Coluna(const QString &psNome) const
{
    // Just the searched name is turned to upper case, so the table must hold its column names that
    // way. A missing column gives -1.
    return int(aColunas.indexOf(psNome.toUpper()));
}

// Answers the names of the expressions: fields of the current rows, the dialog's controls,
// the variables, the page numbers; aggregates over the rows in scope of the master dataset.
class TkvRelExecucao::TContexto : public IkvRelContexto {
public:
    TContexto(TkvRelExecucao &pExecucao) : FExecucao(pExecucao)
    {
        // The hash keeps pointers into the definition, whose variables must stay in place while
        // the context lives. Names that differ in case alone share one entry, and the later one
        // wins.
        for (const TkvRelVariavel &LVar : FExecucao.FDefinicao.aVariaveis)
            FaVariaveis.insert(LVar.sNome.toUpper(), &LVar);
    }

    // A view of a table that Executa owns; the table must outlive the cursor's use.
    struct TCursor {
        const TkvRelTabela *pTabela = nullptr;
        int iLinha = 0;
    };
    // Dataset name (upper case) → rows and current row. A map: pMestre points into it while
    // the detail datasets' cursors are added.
    std::map<QString, TCursor> aCursores;
    TCursor *pMestre = nullptr;
    // The master rows that aggregates cover, with the end left out: rows 3 to 5 are kept as 3 and
    // 6. Executa sets it before group headers, details, group footers and the summary.
    int iInicioEscopo = 0, iFimEscopo = 0;
    int iPagina = 1;

    bool Valor(const QString &psNome, QVariant &pvValor) override
    {
        // The order of the lookups decides who answers: built-in names first, then dataset fields,
        // the dialog's controls, the report's variables and last the caller. A report variable
        // called DATA therefore cannot replace the current date.
        if (Nome(psNome, {"PAGE", "PAGE#", "PAGINA"})) {
            pvValor = qlonglong(iPagina);
            return true;
        }
        if (Nome(psNome, {"TOTALPAGES", "TOTALPAGES#", "TOTALPAGINAS"})) {
            // The total is unknown until the last page is done, so the marker travels through the
            // expressions as text.
            pvValor = CsTotalPaginas;
            return true;
        }
        if (Nome(psNome, {"LINE", "LINE#", "LINHA"})) {
            // Counts from 1 over the whole master dataset, not within a page or group, and is 0
            // when there is no master.
            pvValor = qlonglong(pMestre ? pMestre->iLinha + 1 : 0);
            return true;
        }
        if (Nome(psNome, {"DATE", "DATA"})) {
            pvValor = QDate::currentDate();
            return true;
        }
        if (Nome(psNome, {"NOW", "AGORA"})) {
            pvValor = QDateTime::currentDateTime();
            return true;
        }
        if (Nome(psNome, {"TIME", "HORA"})) {
            pvValor = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            return true;
        }
        const qsizetype LiPonto = psNome.indexOf(u'.');
        if (LiPonto > 0) {
            // A known dataset must have the column, or the run stops with an error. A dotted name
            // of no known dataset goes on to the controls, and from there to the variables.
            const auto LCursor = aCursores.find(psNome.left(LiPonto).toUpper());
            if (LCursor != aCursores.cend() && LCursor->second.pTabela) {
                const TCursor &LC = LCursor->second;
                const int LiColuna = LC.pTabela->Coluna(psNome.mid(LiPonto + 1));
                if (LiColuna < 0)
                    Falha(QStringLiteral("O campo %1 não existe.").arg(psNome));
                // Without a current row, as in an empty dataset, or with a row shorter than the
                // columns, the field is null but still counts as found.
                const bool LbNaTabela = LC.iLinha >= 0 && LC.iLinha < int(LC.pTabela->aLinhas.size())
                                        && LiColuna < LC.pTabela->aLinhas[LC.iLinha].size();
                pvValor = LbNaTabela ? LC.pTabela->aLinhas[LC.iLinha][LiColuna] : QVariant();
                return true;
            }
            if (FExecucao.fValorControle && FExecucao.fValorControle(psNome, pvValor))
                return true;
        }
        const QString LsChave = psNome.toUpper();
        if (const TkvRelVariavel *LpVar = FaVariaveis.value(LsChave)) {
            pvValor = Variavel(LsChave, *LpVar);
            return true;
        }
        // A name the report does not declare: the caller may know it (the current company,
        // the screen's values); asked once per run.
        const auto LExterno = FaExternos.constFind(LsChave);
        if (LExterno != FaExternos.cend()) {
            pvValor = *LExterno;
            return pvValor.isValid();
        }
        QVariant LvValor;
        if (FExecucao.fValorVariavel)
            FExecucao.fValorVariavel(psNome, LvValor);
        // A name the caller does not know is stored as well, as an invalid value, so the next
        // request fails without asking again.
        FaExternos.insert(LsChave, LvValor);
        pvValor = LvValor;
        return LvValor.isValid();
    }

    QVariant Agrega(TkvRelAgregado peAgregado, const TkvRelNo *pArgumento) override
    {
        // Without a master dataset a count is 0 and the other aggregates have no value.
        if (!pMestre)
            return peAgregado == TkvRelAgregado::Conta ? QVariant(qlonglong(0)) : QVariant();
        std::vector<QVariant> LaValores;
        const int LiAtual = pMestre->iLinha;
        // Moves the master cursor over the scope so that the argument reads each row in turn: a
        // scope of 3 to 6 visits 3, 4 and 5. Without an argument each row gives 1.
        for (int r = iInicioEscopo; r < iFimEscopo; ++r) {
            pMestre->iLinha = r;
            LaValores.push_back(pArgumento ? TkvRelExpressao::Avalia(*pArgumento, *this) : QVariant(1));
        }
        // The cursor must go back, or the rest of the band would print the last row of the scope.
        pMestre->iLinha = LiAtual;
        return kvRelAgrega(peAgregado, LaValores);
    }

private:
    // Where the rows stand: a variable's value holds while this does not change.
    std::vector<int> Posicao() const
    {
        // Scope and page belong to the position because aggregates and PAGE depend on them, even
        // when no cursor has moved.
        std::vector<int> LaPosicao{iInicioEscopo, iFimEscopo, iPagina};
        for (const auto &[LsNome, LCursor] : aCursores) {
            LaPosicao.push_back(LCursor.iLinha);
            LaPosicao.push_back(int(LCursor.pTabela ? LCursor.pTabela->aLinhas.size() : 0));
        }
        return LaPosicao;
    }

    // A variable is evaluated once for each position of the rows (and its expression parsed
    // once per run); one that depends on itself, directly or through others, is refused.
    QVariant Variavel(const QString &psChave, const TkvRelVariavel &pVar)
    {
        std::vector<int> LaPosicao = Posicao();
        // References into a std::map stay valid when entries are added, which matters as
        // evaluating this variable may add others.
        TValorVariavel &LValor = FaValores[psChave];
        if (LValor.bPronto && LValor.aPosicao == LaPosicao)
            return LValor.vValor;
        // insert gives false for a name that is already being evaluated: A asks for B, and B asks
        // for A again.
        if (!FaEmCalculo.insert(psChave).second)
            Falha(QStringLiteral("A variável %1 depende de si mesma.").arg(pVar.sNome));
        // Takes the name out on every way out, also when the evaluation throws; left behind, it
        // would make the next use look circular.
        struct TSai {
            std::set<QString> &a;
            const QString &s;
            ~TSai() { a.erase(s); }
        } LSai{FaEmCalculo, psChave};
        // The 65th variable in a chain is refused with a message, before deep recursion can
        // exhaust the stack.
        if (FaEmCalculo.size() > 64)
            Falha(QStringLiteral("A variável %1 depende de variáveis demais em cadeia.").arg(pVar.sNome));
        if (!LValor.pExpressao) {
            try {
                LValor.pExpressao = std::make_shared<TkvRelExpressao>(pVar.sExpressao);
            } catch (const std::exception &E) {
                Falha(QStringLiteral("Erro na variável %1: %2").arg(pVar.sNome, QString::fromUtf8(E.what())));
            }
        }
        const std::shared_ptr<TkvRelExpressao> LpExpressao = LValor.pExpressao;
        QVariant LvValor = LpExpressao->Avalia(*this);
        // The caller sees the computed value and may change it; what it leaves is stored and
        // returned.
        if (FExecucao.fValorVariavel)
            FExecucao.fValorVariavel(pVar.sNome, LvValor);
        TValorVariavel &LGuardado = FaValores[psChave];
        LGuardado.aPosicao = std::move(LaPosicao);
        LGuardado.vValor = LvValor;
        LGuardado.bPronto = true;
        return LvValor;
    }

    struct TValorVariavel {
        std::shared_ptr<TkvRelExpressao> pExpressao;
        std::vector<int> aPosicao;
        QVariant vValor;
        bool bPronto = false;
    };

    TkvRelExecucao &FExecucao;
    QHash<QString, const TkvRelVariavel *> FaVariaveis;
    QHash<QString, QVariant> FaExternos;
    std::map<QString, TValorVariavel> FaValores;
    std::set<QString> FaEmCalculo;
};

// Lays the bands out on pages.
class TkvRelExecucao::TDiagramador {
public:
    TDiagramador(TkvRelExecucao &pExecucao, TContexto &pContexto) : FExecucao(pExecucao), FContexto(pContexto)
    {
        const TkvRelDefinicao &LDef = pExecucao.FDefinicao;
        FDoc.sNome = LDef.sNome;
        FDoc.oTamanho = LDef.oPagina.TamanhoMm();
        FMargens = LDef.oPagina.mMargens;
        FpCabecalho = LDef.Banda(TkvRelTipoBanda::CabecalhoPagina);
        FpRodape = LDef.Banda(TkvRelTipoBanda::RodapePagina);
        // Bands must end above this height, and the page footer starts at it: a 297 mm page with a
        // bottom margin of 15 and a 10 mm footer gives 272.
        FnLimite = FDoc.oTamanho.height() - FMargens.bottom() - (FpRodape ? FpRodape->nAltura : 0);
        // One pixel is enough: the image is not drawn on and just gives the font metrics their
        // resolution.
        FMedida = QImage(1, 1, QImage::Format_Mono);
        FMedida.setDotsPerMeterX(int(CnPontosMedida * 1000));
        FMedida.setDotsPerMeterY(int(CnPontosMedida * 1000));
    }

    TkvRelDocumento &Documento() { return FDoc; }
    // The first master row of the current page, where the aggregates of its footer begin.
    int iPrimeiraLinhaPagina = 0;

    void NovaPagina(bool pbPrimeira)
    {
        FDoc.aPaginas.emplace_back();
        // Set before the bands are printed, since title and header may show the page number.
        FContexto.iPagina = int(FDoc.aPaginas.size());
        FnY = FMargens.top();
        iPrimeiraLinhaPagina = FContexto.pMestre ? FContexto.pMestre->iLinha : 0;
        if (pbPrimeira)
            if (const TkvRelBanda *LpTitulo = FExecucao.FDefinicao.Banda(TkvRelTipoBanda::Titulo))
                Imprime(*LpTitulo, true);
        // The header goes to the spreadsheet from the first page alone, so captions do not come
        // back among the rows.
        if (FpCabecalho)
            Imprime(*FpCabecalho, pbPrimeira);
    }

    void FimPagina(int piFimLinhas)
    {
        if (!FpRodape)
            return;
        // The footer's aggregates cover the rows of this page: with rows 10 to 19 on it the scope
        // is 10 to 20. The old scope returns afterwards, because a break can fall in the middle of
        // a group.
        const int LiIni = FContexto.iInicioEscopo, LiFim = FContexto.iFimEscopo;
        FContexto.iInicioEscopo = iPrimeiraLinhaPagina;
        FContexto.iFimEscopo = piFimLinhas;
        // The footer has a fixed place however full the page is. The height is not put back, as a
        // new page or the end of the run follows.
        FnY = FnLimite;
        Imprime(*FpRodape, false);
        FContexto.iInicioEscopo = LiIni;
        FContexto.iFimEscopo = LiFim;
    }

    void QuebraPagina(int piFimLinhas)
    {
        FimPagina(piFimLinhas);
        NovaPagina(false);
        // NovaPagina starts at the current master row, but a group footer that moves to a new page
        // comes after that row was printed. Starting where the old page ended keeps the row from
        // counting in two page footers.
        iPrimeiraLinhaPagina = piFimLinhas;
    }

    // Prints a band at the current height, on a new page when it does not fit.
    void Imprime(const TkvRelBanda &pBanda, bool pbPlanilha, int piFimLinhasPagina = -1)
    {
        std::vector<QVariant> LaValores;
        std::vector<QString> LaTextos;
        double LnAltura = Avalia(pBanda, LaValores, LaTextos);
        // The page header and footer are printed by the break itself, so they must not cause
        // another one.
        const bool LbFixa = &pBanda == FpCabecalho || &pBanda == FpRodape;
        // A band breaks the page at most once, and not at the top margin, so one taller than a
        // page is printed all the same. The tolerance absorbs rounding in the added heights.
        if (!LbFixa && FnY + LnAltura > FnLimite + 1e-6 && FnY > FMargens.top() + 1e-6) {
            QuebraPagina(piFimLinhasPagina >= 0 ? piFimLinhasPagina : (FContexto.pMestre ? FContexto.pMestre->iLinha : 0));
            // The page number has changed, and with it perhaps the texts and the height.
            LnAltura = Avalia(pBanda, LaValores, LaTextos);
        }
        // Taken after the break, because adding a page may move the pages and leave an earlier
        // reference dangling.
        TkvRelPaginaPronta &LPagina = FDoc.aPaginas.back();
        std::vector<TkvRelCelula> LaCelulas;
        for (std::size_t i = 0; i < pBanda.aObjetos.size(); ++i) {
            const TkvRelObjeto &LObj = pBanda.aObjetos[i];
            TkvRelItem LItem;
            // Object positions are relative to the band: with a left margin of 12.7 and the band
            // at 60, an object at 1.5 and 0 lands at 14.2 and 60.
            LItem.rArea = LObj.rArea.translated(FMargens.left(), FnY);
            LItem.cCor = LObj.cCor;
            LItem.nEspessura = LObj.nEspessura;
            switch (LObj.eTipo) {
            case TkvRelTipoObjeto::Linha:
                LItem.eTipo = TkvRelItem::Linha;
                break;
            case TkvRelTipoObjeto::Imagem:
                LItem.eTipo = TkvRelItem::Imagem;
                LItem.iImagem = Imagem(LObj);
                // Without a readable picture no item is added; the band keeps its height.
                if (LItem.iImagem < 0)
                    continue;
                break;
            case TkvRelTipoObjeto::Texto:
            case TkvRelTipoObjeto::Campo:
                LItem.sTexto = LaTextos[i];
                LItem.iFonte = Fonte(LObj);
                // A text that wrapped starts at the top; one line sits in the middle as the others.
                LItem.iAlinhamento = int(LObj.eAlinhamento)
                                     | (LObj.bQuebra && LnAltura > pBanda.nAltura + 1e-6 ? Qt::AlignTop : Qt::AlignVCenter);
                LItem.bQuebra = LObj.bQuebra;
                LItem.bBorda = LObj.bBorda;
                LItem.cFundo = LObj.cFundo;
                // A wrapped text reaches down to the band's end: in a band grown to 12 mm, one
                // that starts at 2 gets 10.
                if (LObj.bQuebra)
                    LItem.rArea.setHeight(std::max(LItem.rArea.height(), LnAltura - LObj.rArea.y()));
                // The item is not added yet, so the current size is the index it will get. Pages
                // and items are only appended, which keeps these indexes valid until Conclui.
                if (LItem.sTexto.contains(CsTotalPaginas))
                    FaComTotal.emplace_back(int(FDoc.aPaginas.size()) - 1, int(LPagina.aItens.size()));
                // The spreadsheet gets the value with its type, not the formatted text, together
                // with the object's x.
                if (pbPlanilha)
                    LaCelulas.push_back({LObj.rArea.x(), LaValores[i], LObj.sFormato, LObj.bNegrito});
                break;
            }
            LPagina.aItens.push_back(std::move(LItem));
        }
        if (pbPlanilha && !LaCelulas.empty())
            FDoc.aLinhasPlanilha.push_back(std::move(LaCelulas));
        FnY += LnAltura;
    }

    void Marca(const QString &psTexto, int piNivel)
    {
        FDoc.aMarcadores.push_back({psTexto, piNivel, int(FDoc.aPaginas.size()) - 1, FnY});
    }

    void Conclui()
    {
        const QString LsTotal = QString::number(FDoc.aPaginas.size());
        // Visits just the texts noted by Imprime; replace changes each marker in a text that has
        // more than one.
        for (const auto &[LiPagina, LiItem] : FaComTotal) {
            QString &LsTexto = FDoc.aPaginas[LiPagina].aItens[LiItem].sTexto;
            LsTexto.replace(CsTotalPaginas, LsTotal);
        }
    }

private:
    // The texts and values of the band's objects, and the height the band takes.
    double Avalia(const TkvRelBanda &pBanda, std::vector<QVariant> &paValores, std::vector<QString> &paTextos)
    {
        // Evaluates and measures without adding items to a page, which is why Imprime can call it
        // a second time after a break.
        paValores.assign(pBanda.aObjetos.size(), QVariant());
        paTextos.assign(pBanda.aObjetos.size(), QString());
        double LnAltura = pBanda.nAltura;
        for (std::size_t i = 0; i < pBanda.aObjetos.size(); ++i) {
            const TkvRelObjeto &LObj = pBanda.aObjetos[i];
            if (LObj.eTipo != TkvRelTipoObjeto::Texto && LObj.eTipo != TkvRelTipoObjeto::Campo)
                continue;
            const TkvRelTexto &LTexto = Compilado(LObj);
            try {
                // A lone expression such as [X] keeps its type, so a number stays a number in the
                // spreadsheet. A mixed text such as Total: [X] has just its text as value.
                if (LTexto.ExpressaoUnica()) {
                    paValores[i] = LTexto.AvaliaValor(FContexto, LObj.sFormato);
                    paTextos[i] = kvRelFormato::Texto(paValores[i], LObj.sFormato);
                } else {
                    paTextos[i] = LTexto.Avalia(FContexto, LObj.sFormato);
                    paValores[i] = paTextos[i];
                }
            } catch (const std::exception &E) {
                Falha(QStringLiteral("Erro na expressão \"%1\": %2").arg(LObj.TextoEfetivo(), QString::fromUtf8(E.what())));
            }
            if (LObj.bQuebra && !paTextos[i].isEmpty()) {
                const QFontMetricsF LMetrica(FDoc.aFontes[Fonte(LObj)], &FMedida);
                // The text is measured in dots, with room for practically any number of lines, and
                // brought back to millimetres: 283 dots are about 12 mm, and 0.5 mm is added
                // below. The band can grow from its design height but not shrink.
                const QRectF LArea = LMetrica.boundingRect(QRectF(0, 0, LObj.rArea.width() * CnPontosMedida, 1e6),
                                                           Qt::TextWordWrap | int(LObj.eAlinhamento), paTextos[i]);
                LnAltura = std::max(LnAltura, LObj.rArea.y() + LArea.height() / CnPontosMedida + 0.5);
            }
        }
        return LnAltura;
    }

    const TkvRelTexto &Compilado(const TkvRelObjeto &pObj)
    {
        // Parsed at the first use and kept by the object's address, as the same band prints for
        // many rows. The definition's objects must therefore not move during the run.
        auto LItem = FaTextos.find(&pObj);
        if (LItem == FaTextos.end()) {
            try {
                LItem = FaTextos.emplace(&pObj, TkvRelTexto(pObj.TextoEfetivo())).first;
            } catch (const std::exception &E) {
                Falha(QStringLiteral("Erro na expressão \"%1\": %2").arg(pObj.TextoEfetivo(), QString::fromUtf8(E.what())));
            }
        }
        return LItem->second;
    }

    int Fonte(const TkvRelObjeto &pObj)
    {
        auto LItem = FaFontes.find(&pObj);
        if (LItem != FaFontes.end())
            return LItem->second;
        QFont LFonte(pObj.sFonte);
        LFonte.setPointSizeF(pObj.nTamanho);
        LFonte.setBold(pObj.bNegrito);
        LFonte.setItalic(pObj.bItalico);
        // Objects with equal fonts share one entry of the document; the map here saves building
        // the font again for each row.
        const int LiFonte = FDoc.Fonte(LFonte);
        FaFontes.emplace(&pObj, LiFonte);
        return LiFonte;
    }

    int Imagem(const TkvRelObjeto &pObj)
    {
        // A picture from a field can differ from row to row, so it is decoded and stored at each
        // printing.
        if (pObj.eImagem == TkvRelFonteImagem::Campo) {
            QVariant LvConteudo;
            FContexto.Valor(pObj.sDados + u'.' + pObj.sCampo, LvConteudo);
            const QImage LImagem = QImage::fromData(LvConteudo.toByteArray());
            if (LImagem.isNull())
                return -1;
            FDoc.aImagens.push_back(LImagem);
            return int(FDoc.aImagens.size()) - 1;
        }
        auto LItem = FaImagens.find(&pObj);
        if (LItem != FaImagens.end())
            return LItem->second;
        const QImage LImagem = pObj.eImagem == TkvRelFonteImagem::Logo ? FExecucao.oLogo : QImage::fromData(pObj.aImagem);
        int LiImagem = -1;
        if (!LImagem.isNull()) {
            FDoc.aImagens.push_back(LImagem);
            LiImagem = int(FDoc.aImagens.size()) - 1;
        }
        // A picture that failed is kept as -1, so it is not decoded again for each band.
        FaImagens.emplace(&pObj, LiImagem);
        return LiImagem;
    }

    TkvRelExecucao &FExecucao;
    TContexto &FContexto;
    TkvRelDocumento FDoc;
    QMarginsF FMargens;
    const TkvRelBanda *FpCabecalho = nullptr;
    const TkvRelBanda *FpRodape = nullptr;
    double FnLimite = 0;
    double FnY = 0;
    QImage FMedida;
    std::map<const TkvRelObjeto *, TkvRelTexto> FaTextos;
    std::map<const TkvRelObjeto *, int> FaFontes;
    std::map<const TkvRelObjeto *, int> FaImagens;
    std::vector<std::pair<int, int>> FaComTotal;
};

TkvRelExecucao::TkvRelExecucao(const TkvRelDefinicao &pDefinicao, IkvRelFonteDados &pFonte)
    : FDefinicao(pDefinicao), FFonte(pFonte)
{
}

QVariant TkvRelExecucao::ValorParametro(const TkvRelParametro &pParametro)
{
    if (pParametro.sExpressao.trimmed().isEmpty())
        return {};
    // With a handler set, a variant parameter is answered by the caller and its expression is not
    // evaluated.
    if (pParametro.eTipo == TkvRelTipoParametro::Variante && fParametroVariante)
        return fParametroVariante(pParametro.sNome, QVariant());
    std::unique_ptr<TContexto> LpProprio;
    // During a run the expression sees the current rows. Outside one, a context of its own offers
    // variables, controls and the caller's values, but no rows.
    if (!FpContexto)
        LpProprio = std::make_unique<TContexto>(*this);
    try {
        return Converte(TkvRelExpressao(pParametro.sExpressao).Avalia(FpContexto ? *FpContexto : *LpProprio),
                        pParametro.eTipo);
    } catch (const std::exception &) {
        // The error is not raised: a parameter of no declared type takes the message as its value.
        if (pParametro.eTipo == TkvRelTipoParametro::Desconhecido)
            return QStringLiteral("ERRO NA EXPRESSÃO \"%1\"").arg(pParametro.sExpressao);
        // Other kinds keep no value, as a parameter whose expression failed.
        return {};
    }
}

TkvRelDocumento TkvRelExecucao::Executa()
{
    TContexto LContexto(*this);
    FpContexto = &LContexto;
    // The context is local to this call, so the pointer is cleared on every way out, exceptions
    // included; otherwise ValorParametro would later use a dead object.
    struct TLimpa {
        TContexto *&p;
        ~TLimpa() { p = nullptr; }
    } LLimpa{FpContexto};
    std::map<QString, TkvRelTabela> LaTabelas;

    auto Consulta = [&](const TkvRelDados &pDados, const TkvRelBinds &paExtras) {
        TkvRelBinds LaBinds = paExtras;
        // Parameters are evaluated at each query, so those of a detail dataset can follow the
        // current master row.
        for (const TkvRelParametro &LPar : pDados.aParametros)
            LaBinds.emplace_back(LPar.sNome, ValorParametro(LPar));
        try {
            return FFonte.Consulta(pDados.sSQL, LaBinds);
        } catch (const std::exception &E) {
            Falha(QStringLiteral("Conjunto de dados %1: %2").arg(pDados.sNome, QString::fromUtf8(E.what())));
        }
    };

    // The master detail band is the first whose dataset has no master; the detail bands of
    // datasets whose master is that one print after each of its rows.
    const TkvRelBanda *LpDetalhe = nullptr;
    std::vector<const TkvRelBanda *> LaSubDetalhes;
    std::vector<const TkvRelBanda *> LaCabecalhos, LaRodapes;
    for (const TkvRelBanda &LBanda : FDefinicao.aBandas) {
        if (LBanda.eTipo == TkvRelTipoBanda::CabecalhoGrupo)
            LaCabecalhos.push_back(&LBanda);
        else if (LBanda.eTipo == TkvRelTipoBanda::RodapeGrupo)
            LaRodapes.push_back(&LBanda);
        else if (LBanda.eTipo == TkvRelTipoBanda::Detalhe) {
            const TkvRelDados *LpDados = FDefinicao.Dados(LBanda.sDados);
            if (!LpDados)
                Falha(QStringLiteral("A banda de detalhe usa o conjunto de dados \"%1\", que não existe.").arg(LBanda.sDados));
            if (!LpDetalhe && LpDados->sMestre.isEmpty())
                LpDetalhe = &LBanda;
            else
                LaSubDetalhes.push_back(&LBanda);
        }
    }
    // Every dataset without a master is read once, before the pages.
    for (const TkvRelDados &LDados : FDefinicao.aDados)
        if (LDados.sMestre.isEmpty()) {
            // Datasets are read in the definition's order, so a parameter can use fields of those
            // before it. A std::map keeps its tables in place, which makes the cursor's pointer
            // safe to hold.
            LaTabelas[LDados.sNome.toUpper()] = Consulta(LDados, {});
            LContexto.aCursores[LDados.sNome.toUpper()] = {&LaTabelas[LDados.sNome.toUpper()], 0};
        }
    TContexto::TCursor *LpMestre = LpDetalhe ? &LContexto.aCursores[LpDetalhe->sDados.toUpper()] : nullptr;
    LContexto.pMestre = LpMestre;
    // Without a detail band there are no rows to walk, but the title, the page header and footer
    // and the summary still print.
    const int LiLinhas = LpMestre ? int(LpMestre->pTabela->aLinhas.size()) : 0;
    LContexto.iFimEscopo = LiLinhas;

    // Group boundaries: a group of level l starts where its condition or an outer one changes.
    const int LiNiveis = LpMestre ? int(LaCabecalhos.size()) : 0;
    // For each level and row, LaInicio holds the first row of its group and LaFim the row after
    // its last. Keys A, A, B, B give starts 0, 0, 2, 2 and ends 2, 2, 4, 4.
    std::vector<std::vector<int>> LaInicio(LiNiveis, std::vector<int>(LiLinhas)), LaFim(LiNiveis, std::vector<int>(LiLinhas));
    std::vector<std::vector<QString>> LaChaves(LiNiveis, std::vector<QString>(LiLinhas));
    for (int l = 0; l < LiNiveis; ++l) {
        TkvRelExpressao LCondicao;
        try {
            LCondicao = TkvRelExpressao(LaCabecalhos[l]->sCondicao);
        } catch (const std::exception &E) {
            Falha(QStringLiteral("Erro na condição do grupo \"%1\": %2").arg(LaCabecalhos[l]->sCondicao, QString::fromUtf8(E.what())));
        }
        for (int r = 0; r < LiLinhas; ++r) {
            LpMestre->iLinha = r;
            LaChaves[l][r] = kvRelFormato::Texto(LCondicao.Avalia(LContexto));
            // The outer level is already done for this row. With outer keys A, A, B and inner keys
            // X, X, X the inner group starts again at row 2, though its own key did not change.
            const bool LbNovo = r == 0 || LaChaves[l][r] != LaChaves[l][r - 1] || (l > 0 && LaInicio[l - 1][r] == r);
            LaInicio[l][r] = LbNovo ? r : LaInicio[l][r - 1];
        }
        // Goes backwards because a row takes its end from the next one, unless it is the last row
        // or the next one starts a group.
        for (int r = LiLinhas - 1; r >= 0; --r)
            LaFim[l][r] = (r == LiLinhas - 1 || LaInicio[l][r + 1] == r + 1) ? r + 1 : LaFim[l][r + 1];
    }
    // The conditions left the cursor on the last row, while the title and first page header must
    // read the first.
    if (LpMestre)
        LpMestre->iLinha = 0;

    TDiagramador LPaginas(*this, LContexto);
    LPaginas.NovaPagina(true);
    std::map<QString, TkvRelTabela> LaDetalhes;
    for (int r = 0; r < LiLinhas; ++r) {
        LpMestre->iLinha = r;
        // Headers print from the outer level to the inner one, and each one's aggregates already
        // cover its whole group.
        for (int l = 0; l < LiNiveis; ++l) {
            if (LaInicio[l][r] != r)
                continue;
            LContexto.iInicioEscopo = r;
            LContexto.iFimEscopo = LaFim[l][r];
            // The first group is on a fresh page already; breaking there would leave a page
            // without rows.
            if (LaCabecalhos[l]->bNovaPagina && r > 0)
                LPaginas.QuebraPagina(r);
            LPaginas.Marca(LaChaves[l][r], l);
            LPaginas.Imprime(*LaCabecalhos[l], true, r);
        }
        // A detail's aggregates cover its innermost group, or the whole dataset when there are no
        // groups.
        LContexto.iInicioEscopo = LiNiveis ? LaInicio[LiNiveis - 1][r] : 0;
        LContexto.iFimEscopo = LiNiveis ? LaFim[LiNiveis - 1][r] : LiLinhas;
        LPaginas.Imprime(*LpDetalhe, true, r);
        for (const TkvRelBanda *LpSub : LaSubDetalhes) {
            const TkvRelDados &LDados = *FDefinicao.Dados(LpSub->sDados);
            TkvRelBinds LaCampos;
            // The linking fields of the current master row become binds of the same name: ID;ANO
            // gives two.
            for (const QString &LsCampo : LDados.sCamposMestre.split(u';', Qt::SkipEmptyParts)) {
                QVariant LvValor;
                LContexto.Valor(LDados.sMestre + u'.' + LsCampo.trimmed(), LvValor);
                LaCampos.emplace_back(LsCampo.trimmed(), LvValor);
            }
            const QString LsChave = LDados.sNome.toUpper();
            // The new rows replace those of the previous master row under the same key, so the
            // table's address does not change.
            LaDetalhes[LsChave] = Consulta(LDados, LaCampos);
            TContexto::TCursor &LCursor = LContexto.aCursores[LsChave];
            LCursor.pTabela = &LaDetalhes[LsChave];
            // The loop runs on the cursor itself, so the band's fields follow it. Afterwards it
            // stands past the end, where the fields read as null.
            for (LCursor.iLinha = 0; LCursor.iLinha < int(LCursor.pTabela->aLinhas.size()); ++LCursor.iLinha)
                LPaginas.Imprime(*LpSub, true, r);
        }
        // Footers print from the inner level to the outer one, for the groups that end with this
        // row. Footer l belongs to header l, and a level without one is skipped.
        for (int l = LiNiveis - 1; l >= 0; --l) {
            if (LaFim[l][r] != r + 1 || l >= int(LaRodapes.size()))
                continue;
            LContexto.iInicioEscopo = LaInicio[l][r];
            LContexto.iFimEscopo = r + 1;
            // Row r is printed by now, so if the footer moves to a new page, the page footer
            // before it must count up to r + 1.
            LPaginas.Imprime(*LaRodapes[l], true, r + 1);
        }
    }
    // The summary aggregates over the whole dataset, and its plain fields read the last row.
    LContexto.iInicioEscopo = 0;
    LContexto.iFimEscopo = LiLinhas;
    if (LpMestre && LiLinhas > 0)
        LpMestre->iLinha = LiLinhas - 1;
    if (const TkvRelBanda *LpSumario = FDefinicao.Banda(TkvRelTipoBanda::Sumario))
        LPaginas.Imprime(*LpSumario, true, LiLinhas);
    // QuebraPagina closed the earlier pages; the last one gets its footer here, before Conclui
    // counts the pages.
    LPaginas.FimPagina(LiLinhas);
    LPaginas.Conclui();
    // Moves the pages out instead of copying them; the layout object is not used again.
    return std::move(LPaginas.Documento());
}
