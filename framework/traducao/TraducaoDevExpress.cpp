/*
 * Supplies the Portuguese interface texts for the program's own components and for some of Qt's.
 * Sixteen tables of rows are loaded, in a fixed order, into one hash keyed by context and English
 * text and held by a single translator object. TraduzParaPortugues installs that object in the
 * application, above Qt's own Portuguese file, so that texts looked up by Qt pass through it;
 * Texto asks it directly and falls back to the English text. Whichever is called first builds the
 * hash. A text is replaced only if both its context and its English wording match a row.
 */
#include "TraducaoDevExpress.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// One row: the context that shows the text (a Qt class or a component family of ours), the
// English text and the text that replaces it. Rows whose text is the English one are kept:
// they are set all the same and change nothing.
struct TLinha {
    // Part of the key, so the same English text can have a different translation in each context:
    // "Delete record?" is "Apagar registro atual?" in kvGrade and "Confirmar exclusão do
    // registro?" in kvNavegador.
    const char *sContexto;
    // Has to equal the text asked for character by character, with its ampersand, dots, trailing
    // spaces and letter case. In kvEditor, "&Cancel" has a row but "Cancel" has none.
    const char *sIngles;
    // Stored in UTF-8 for the accents. Nothing here fills in placeholders such as %d or
    // [RecordIndex], so a translation has to carry them unchanged. The ampersand marks the
    // shortcut letter and may move to another one: in the line-edit menu "&Copiar" has the C and
    // "C&olar" the o.
    const char *sTexto;
};

// 1: bars, ribbon, toolbar customisation, colour galleries.
constexpr TLinha CBarras[] = {
    {"kvBarras", "&Customize...", "&Customizar..."},
    {"kvBarras", "&More Commands...", "&Mais Comandos..."},
    {"kvBarras", "Customize the &Ribbon...", "Customizar o &Menu..."},
    {"kvBarras", "Collapse the Ribbon", "Reduzir o menu"},
    {"kvBarras", "Expand the Ribbon", "Expandir o menu"},
    {"kvBarras", "Customize Quick Access Toolbar", "Customizar barra de acesso rápido"},
    {"kvBarras", "Add to Quick Access Toolbar", "Adicionar à barra de acesso rápido"},
    {"kvBarras", "Remove from Quick Access Toolbar", "Remover da barra de acesso rápido"},
    {"kvBarras", "Theme Colors", "Temas de Cores"},
    {"kvBarras", "Custom Colors", "Cores customizadas"},
    {"kvBarras", "Help", "Ajuda"},
    {"kvBarras", "Close", "Close"},
    {"kvBarras", "OK", "OK"},
    {"QDockWidget", "Float", "Desacoplar"},
    {"QDockWidget", "Close", "Fechar"},
    {"QToolBar", "Customize", "Customizar"},
};

// 2: filter operators and filter value lists.
constexpr TLinha CFiltroOperadores[] = {
    {"kvFiltro", "Equals", "Igual"},
    {"kvFiltro", "Does not equal", "Diferente"},
    {"kvFiltro", "Is less than", "É menor que"},
    {"kvFiltro", "Is less than or equal to", "É menor que ou igual a"},
    {"kvFiltro", "Is greater than", "É maior que"},
    {"kvFiltro", "Is greater than or equal to", "É maior que ou igual a"},
    {"kvFiltro", "Is like", "Contém"},
    {"kvFiltro", "Is not like", "Não contém"},
    {"kvFiltro", "Is between", "Está entre"},
    {"kvFiltro", "Is not between", "Não está entre"},
    {"kvFiltro", "Is any of", "É algum de"},
    {"kvFiltro", "Is none of", "Não é nenhum de"},
    {"kvFiltro", "Is blank", "Está vazio"},
    {"kvFiltro", "Is not blank", "Não está vazio"},
    {"kvFiltro", "Begins with", "Começa por"},
    {"kvFiltro", "Ends with", "Termina com"},
    {"kvFiltro", "Contains", "Contendo"},
    {"kvFiltro", "Does not contain", "Não contendo"},
    {"kvFiltro", "Is today", "É hoje"},
    {"kvFiltro", "Is yesterday", "Foi ontem"},
    {"kvFiltro", "Is tomorrow", "Será amanhã"},
    {"kvFiltro", "Is this month", "Neste mês"},
    {"kvFiltro", "Is next 7 days", "Próximos 7 dias"},
    {"kvFiltro", "(All)", "(Todos)"},
    {"kvFiltro", "(Custom...)", "(Personalizado...)"},
    {"kvFiltro", "(Blanks)", "(Vazios)"},
    {"kvFiltro", "(NonBlanks)", "(Não Vazios)"},
};

// 3: filter builder dialog.
constexpr TLinha CConstrutorFiltro[] = {
    {"kvConstrutorFiltro", "Filter builder", "Construtor de filtros"},
    {"kvConstrutorFiltro", "Add &Condition", "Adicionar &Condição"},
    {"kvConstrutorFiltro", "&Remove Row", "&Remover Linha"},
    {"kvConstrutorFiltro", "press the button to add a new condition", "clique no botão para adicionar uma nova condição"},
    {"kvConstrutorFiltro", "untitled.flt", "semnome.flt"},
    {"kvConstrutorFiltro", "Filters (*.flt)|*.flt", "Filtros (*.flt)|*.flt"},
    {"kvConstrutorFiltro", "Save As|Saves the active filter with a new name", "Gravar Como|Gravar o filtro atual com um novo nome"},
    {"kvConstrutorFiltro", "&Apply", "&Aplicar"},
    {"kvConstrutorFiltro", "Cancel", "Cancelar"},
    {"kvConstrutorFiltro", "OK", "OK"},
};

// 4: data grid (views, find panel, group-by box, filter row).
constexpr TLinha CGrade[] = {
    {"kvGrade", "<No data to display>", "<Sem dados para apresentar>"},
    {"kvGrade", "Drag a column header here to group by that column", "Arraste um cabeçalho de coluna aqui para agrupar por esta coluna"},
    {"kvGrade", "Click here to define a filter", "Clique aqui para definir um filtro"},
    {"kvGrade", "Click here to add a new row", "Clique aqui para adicionar um registro"},
    {"kvGrade", "Find", "Procurar"},
    {"kvGrade", "Clear", "Limpar"},
    {"kvGrade", "Enter text to search...", "Digite o texto para procurar..."},
    {"kvGrade", "<Filter is Empty>", "<Filtro está vazio>"},
    {"kvGrade", "Apply Filter", "Aplicar Filtro"},
    {"kvGrade", "Delete record?", "Apagar registro atual?"},
    {"kvGrade", "Delete all selected records?", "Apagar todos os registros selecionados?"},
    {"kvGrade", "[RecordIndex] of [RecordCount]", "[RecordIndex] de [RecordCount]"},
    {"kvGrade", "Please wait...", "Aguarde por favor..."},
    {"kvGrade", "Apply", "Aplicar"},
    {"kvGrade", "Close", "Fechar"},
    {"kvGrade", "Options", "Opções"},
    {"kvGrade", "OK", "OK"},
};

// 5: tree list (most texts stay as the component has them).
constexpr TLinha CArvore[] = {
    {"kvArvore", "<No data to display>", "<Sem dados para apresentar>"},
    {"kvArvore", "Customize", "Customizar"},
    {"kvArvore", "Full expand", "Expandir tudo"},
    {"kvArvore", "Full collapse", "Recolher tudo"},
    {"kvArvore", "Best Fit", "Melhor tamanho"},
    {"kvArvore", "Band", "Band"},
};

// 6: grid pop-up menus (column header, footer, group row).
constexpr TLinha CMenusGrade[] = {
    {"kvMenuGrade", "Sort Ascending", "Ordem crescente"},
    {"kvMenuGrade", "Sort Descending", "Ordem decrescente"},
    {"kvMenuGrade", "Clear Sorting", "Limpar ordenação"},
    {"kvMenuGrade", "Group By This Field", "Agrupar por este campo"},
    {"kvMenuGrade", "Remove from grouping", "Remover agrupamento"},
    {"kvMenuGrade", "Group By Box", "Mostrar Caixa de agrupamento"},
    {"kvMenuGrade", "Hide Group By Box", "Esconder caixa de agrupamento"},
    {"kvMenuGrade", "Find Panel", "Painel de pesquisa"},
    {"kvMenuGrade", "Best Fit", "Melhor tamanho"},
    {"kvMenuGrade", "Best Fit (all columns)", "Melhor tamanho (todas colunas)"},
    {"kvMenuGrade", "Footer", "Rodapé"},
    {"kvMenuGrade", "Group Footers", "Rodapé de grupo"},
    {"kvMenuGrade", "Sum", "Soma"},
    {"kvMenuGrade", "Min", "Mínimo"},
    {"kvMenuGrade", "Max", "Máximo"},
    {"kvMenuGrade", "Count", "Contagem"},
    {"kvMenuGrade", "Average", "Média"},
    {"kvMenuGrade", "None", "Nenhum"},
};

// 7: common texts (weekdays, relative days).
constexpr TLinha CComuns[] = {
    {"kvComum", "Today", "Hoje"},
    {"kvComum", "Yesterday", "Ontem"},
    {"kvComum", "Tomorrow", "Amanhã"},
    {"kvComum", "Sunday", "Domingo"},
    {"kvComum", "Monday", "Segunda-feira"},
    {"kvComum", "Tuesday", "Terça-feira"},
    {"kvComum", "Wednesday", "Quarta-feira"},
    {"kvComum", "Thursday", "Quinta-feira"},
    {"kvComum", "Friday", "Sexta-feira"},
    {"kvComum", "Saturday", "Sábado"},
};

// 8: editors (check values, navigator hints, input errors, the column filter pop-up) and
// the standard line-edit menu.
constexpr TLinha CEditores[] = {
    {"kvEditor", "True", "Sim"},
    {"kvEditor", "False", "Não"},
    {"kvEditor", "Invalid input value. Use escape key to abandon changes", "Valor informado é inválido. Use ESC para abandonar as modificações"},
    {"kvEditor", "Could not convert to date", "Não é possível converter para data"},
    {"kvNavegador", "First record", "Primeiro registro"},
    {"kvNavegador", "Prior record", "Registro anterior"},
    {"kvNavegador", "Next record", "Próximo registro"},
    {"kvNavegador", "Last record", "Último registro"},
    {"kvNavegador", "Insert record", "Inserir"},
    {"kvNavegador", "Delete record", "Apagar"},
    {"kvNavegador", "Edit record", "Alterar"},
    {"kvNavegador", "Post edit", "Gravar"},
    {"kvNavegador", "Cancel edit", "Cancelar edição"},
    {"kvNavegador", "Refresh data", "Atualizar dados"},
    {"kvNavegador", "Delete record?", "Confirmar exclusão do registro?"},
    {"kvFiltroColuna", "Date Filters", "Filtros de data"},
    {"kvFiltroColuna", "Text Filters", "Filtros de texto"},
    {"kvFiltroColuna", "Numeric Filters", "Filtros numéricos"},
    {"kvFiltroColuna", "Custom Filter", "Filtro personalizado"},
    {"kvFiltroColuna", "Clear Filter", "Limpar filtros"},
    {"kvEditor", "&Cancel", "&Cancelar"},
    {"kvEditor", "Open", "Abrir"},
    {"kvEditor", "Save", "Gravar"},
    {"QLineEdit", "&Undo", "&Desfazer"},
    {"QLineEdit", "&Redo", "&Refazer"},
    {"QLineEdit", "Cu&t", "Recor&tar"},
    {"QLineEdit", "&Copy", "&Copiar"},
    {"QLineEdit", "&Paste", "C&olar"},
    {"QLineEdit", "Delete", "Apagar"},
    {"QLineEdit", "Select All", "Selecionar tudo"},
};

// 9: scheduler (agenda texts of our own calendar screens).
constexpr TLinha CAgenda[] = {
    {"kvAgenda", "Appointment", "Compromisso"},
    {"kvAgenda", "All day event", "Dia inteiro"},
    {"kvAgenda", "Reminder", "Lembrete"},
    {"kvAgenda", "&Save", "&Gravar"},
    {"kvAgenda", "&Delete", "&Apagar"},
    {"kvAgenda", "Yes", "Yes"},
    {"kvAgenda", "No", "No"},
};

// 10: vertical grid.
constexpr TLinha CGradeVertical[] = {
    {"kvGradeVertical", "<No data to display>", "<Sem dados para apresentar>"},
    {"kvGradeVertical", "&Delete", "&Apagar"},
    {"kvGradeVertical", "Cancel", "Cancelar"},
};

// 11: PDF viewer.
constexpr TLinha CPdf[] = {
    {"kvPdf", "Open", "Abrir"},
    {"kvPdf", "Close", "Fechar"},
    {"kvPdf", "Zoom In", "Aumentar zoom"},
    {"kvPdf", "Zoom Out", "Diminuir zoom"},
    {"kvPdf", "Page", "Página"},
    {"kvPdf", "Options", "Opções"},
};

// 12: spreadsheet (most texts stay as the component has them). Its font-style and boolean
// names are set again, in Portuguese, by the printing family after it.
constexpr TLinha CPlanilha[] = {
    {"kvFonte", "Bold", "Bold"},
    {"kvFonte", "Italic", "Italic"},
    {"kvFonte", "Underline", "Underline"},
    {"kvFonte", "StrikeOut", "Strike Out"},
    {"kvFonte", "True", "True"},
    {"kvFonte", "False", "False"},
    {"kvPlanilha", "Cancel", "Cancel"},
    {"kvPlanilha", "&Apply", "&Apply"},
    {"kvPlanilha", "Format Cells", "Formatar células"},
};

// 13: pivot grid.
constexpr TLinha CPivo[] = {
    {"kvPivo", "Grand Total", "Total geral"},
    {"kvPivo", "Total", "Total"},
    {"kvPivo", "Drop Data Items Here", "Solte aqui os campos de dados"},
    {"kvPivo", "Cancel", "Cancelar"},
};

// 14: printing system and print preview, and Qt's print dialogs where Qt words them
// differently.
constexpr TLinha CImpressao[] = {
    {"kvImpressao", "Print Preview", "Previsualizar impressão"},
    {"kvImpressao", "Print", "Imprimir"},
    {"kvImpressao", "Page Setup", "Configuração de página"},
    {"kvImpressao", "Design Report", "Desenhar relatório"},
    {"kvImpressao", "Export To PDF", "Exportar para PDF"},
    {"kvImpressao", "Close Preview", "Fechar previsualização"},
    {"kvImpressao", "Zoom Page Width", "Zoom largura da página"},
    {"kvImpressao", "Printing report: Completed %d page(s). Press Esc to cancel",
     "Imprimindo relatório: %d página(s) concluída(s). Pressione Esc para cancelar"},
    {"kvImpressao", "Abort printing ?", "Abortar impressão ?"},
    {"kvImpressao", "There is no default printer selected", "Não há impressora padrão selecionada"},
    {"kvImpressao", "Printed By ", "Impresso por "},
    {"kvImpressao", "Printed On ", "Impresso em "},
    {"kvImpressao", "&Reset", "&Redefinir"},
    {"kvImpressao", "&Help", "&Ajuda"},
    {"kvFonte", "Bold", "Negrito"},
    {"kvFonte", "Italic", "Itálico"},
    {"kvFonte", "Underline", "Sublinhado"},
    {"kvFonte", "StrikeOut", "Riscado"},
    {"kvFonte", "True", "Sim"},
    {"kvFonte", "False", "Não"},
    {"QPlatformTheme", "&Yes", "&Sim"},
    {"QPlatformTheme", "&No", "&Não"},
    {"QPrintPreviewDialog", "Print Preview", "Previsualizar impressão"},
    {"QPrintPreviewDialog", "Page Setup", "Configuração de página"},
    {"QPrintPreviewDialog", "Print", "Imprimir"},
    {"QPrintPreviewDialog", "Export to PDF", "Exportar para PDF"},
};

// 15: page control (tabs).
constexpr TLinha CAbas[] = {
    {"kvAbas", "Close", "Fechar"},
    {"kvAbas", "Close All Tabs", "Fechar todas as abas"},
    {"kvAbas", "Tabs", "Abas"},
    {"QTabBar", "Close Tab", "Fechar aba"},
    {"QTabBar", "Scroll Left", "Rolar para a esquerda"},
    {"QTabBar", "Scroll Right", "Rolar para a direita"},
};

// 16: spelling checker.
constexpr TLinha CCorretor[] = {
    {"kvCorretor", "Spelling Options", "Opções de Verificação"},
    {"kvCorretor", "(No suggestions)", "(Sem sugestões)"},
    {"kvCorretor", "Add to Dictionary", "Adicionar ao dicionário"},
    {"kvCorretor", "Ignore All", "Ignorar todas"},
    {"kvCorretor", "&Apply", "&Aplica"},
    {"kvCorretor", "Cancel", "Cancelar"},
};

QString Chave(const char *psContexto, const char *psIngles)
{
    // Filling and lookup both build their keys here, so they cannot drift apart. The separator is
    // a control character found in none of the rows, which keeps the join unambiguous: without it,
    // context kvA with text Bc and context kvAB with text c would give the same key.
    return QLatin1String(psContexto) + QChar(0x1F) + QString::fromUtf8(psIngles);
}

// The fixed table as a translator: searched before Qt's own, it answers only what it holds.
class TkvTradutorComponentes : public QTranslator {
public:
    TkvTradutorComponentes() : QTranslator(QCoreApplication::instance()) {}

    // The row count is deduced from the array, so a family can grow or shrink without a number to
    // keep in step. Rows join those of the families applied before in the same hash, which is why
    // the order of the calls counts.
    template <size_t N>
    void Aplica(const TLinha (&paFamilia)[N])
    {
        // A later row of the same text replaces the earlier one.
        for (const TLinha &LLinha : paFamilia)
            FTextos.insert(Chave(LLinha.sContexto, LLinha.sIngles), QString::fromUtf8(LLinha.sTexto));
    }

    // The two ignored arguments are the disambiguation and the plural count, so a text has one
    // answer within its context, whatever the number.
    QString translate(const char *psContexto, const char *psFonte, const char *, int) const override
    {
        // An absent key gives a null string, which tells Qt to go on to the next translator. A row
        // whose text is the English one is a real answer and ends the search: "Close" in kvBarras
        // stays "Close".
        return FTextos.value(Chave(psContexto, psFonte));
    }
    // A plain QTranslator judges this by its loaded file, and here there is none. Without the
    // override Qt would take the translator for empty on installation and would not send the
    // language-change event.
    bool isEmpty() const override { return FTextos.isEmpty(); }

    QHash<QString, QString> FTextos;
};

// Builds the translator on first use and returns the same object from then on. Both public
// functions go through it, so Texto works before TraduzParaPortugues has run, and the object
// installed later is the one Texto has been reading.
TkvTradutorComponentes *Tradutor()
{
    static TkvTradutorComponentes *LpTradutor = nullptr;
    if (!LpTradutor) {
        LpTradutor = new TkvTradutorComponentes;
        // The calls follow the numbers of the families above. A new family also needs its own line
        // here, or its rows are never found.
        LpTradutor->Aplica(CBarras);
        LpTradutor->Aplica(CFiltroOperadores);
        LpTradutor->Aplica(CConstrutorFiltro);
        LpTradutor->Aplica(CGrade);
        LpTradutor->Aplica(CArvore);
        LpTradutor->Aplica(CMenusGrade);
        LpTradutor->Aplica(CComuns);
        LpTradutor->Aplica(CEditores);
        LpTradutor->Aplica(CAgenda);
        LpTradutor->Aplica(CGradeVertical);
        LpTradutor->Aplica(CPdf);
        LpTradutor->Aplica(CPlanilha);
        LpTradutor->Aplica(CPivo);
        // Has to come after CPlanilha. Both set the six kvFonte texts: "Bold" is first stored as
        // "Bold" and then replaced by "Negrito", "True" by "Sim". With the two calls swapped,
        // those names would come out in English.
        LpTradutor->Aplica(CImpressao);
        LpTradutor->Aplica(CAbas);
        LpTradutor->Aplica(CCorretor);
    }
    return LpTradutor;
}

}  // namespace

// Sets up two translators in layers. A text Qt looks up goes first to the table, then to Qt's
// Portuguese file if that was loaded, and if neither holds it the source text is shown. So "Close"
// in QDockWidget comes from the table as "Fechar", while a Qt text with no row is left to Qt's
// file.
void TIdiomaDevExpress::TraduzParaPortugues()
{
    static bool LbFeito = false;
    // The flag is set only once the application exists, so a call made too early does nothing and
    // leaves a later one free to do the work. After that, further calls return at once, which
    // keeps the translators from being installed twice.
    if (LbFeito || !QCoreApplication::instance())
        return;
    LbFeito = true;
    // Installed first, searched last: the table below answers before it.
    auto *LpQt = new QTranslator(QCoreApplication::instance());
    // Looked for in the translations folder of the Qt in use. If loading fails, the translator is
    // deleted at once rather than kept until the application ends, and the table works alone.
    if (LpQt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(LpQt);
    else
        delete LpQt;
    // Installed whether or not Qt's file was loaded. If it went in before that file, Qt's own
    // wording would win wherever both hold a text.
    QCoreApplication::installTranslator(Tradutor());
}

// Goes straight to the table, past the installed translators, so it needs no installation and does
// not consult Qt's file. "Find" in kvGrade gives "Procurar"; a text with no row comes back in
// English.
QString TIdiomaDevExpress::Texto(const char *psContexto, const char *psIngles)
{
    const QString LsTexto = Tradutor()->translate(psContexto, psIngles, nullptr, -1);
    // Tests for null, not for empty: only a missing row falls back to English, while a row with an
    // empty text would count as an answer.
    return LsTexto.isNull() ? QString::fromUtf8(psIngles) : LsTexto;
}
