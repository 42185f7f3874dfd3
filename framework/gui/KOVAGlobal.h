#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include "kvDialogoArquivo.h"

#include <memory>

class QFileDialog;
class TkvListaImagens;

// A named cell style of grids and summary rows; an invalid colour leaves the grid's own.
struct TkvEstilo {
    QString Nome;
    QFont Fonte;
    QColor Fundo;
    QColor Texto;
};

// Named styles that screens pick by name.
class TkvRepositorioEstilos : public QObject {
    Q_OBJECT
public:
    TkvRepositorioEstilos(const QString &psNome, QObject *paDono);
    void Adiciona(const TkvEstilo &pEstilo);
    // nullptr for an unknown name.
    const TkvEstilo *Estilo(const QString &psNome) const;
    QStringList Nomes() const;

private:
    QList<TkvEstilo> FEstilos;
};

// The default look of every edit control.
struct TkvEstiloEdicao {
    QFont Fonte;
    QColor FundoDesabilitado;
    QColor TextoDesabilitado;
    QColor FundoFoco;
    // Style-sheet rules that give the edit controls of a form this look.
    QString FolhaEstilo() const;
};

// One value of an image combo: what is stored, what is shown, which picture.
struct TkvItemImagemCombo {
    QVariant Valor;
    QString Descricao;
    int Imagem;
};

// An image combo's items and pictures, kept as data for the screens that name it.
struct TkvEditorImagemCombo {
    QString Nome;
    QList<TkvItemImagemCombo> Itens;
    TkvListaImagens *Imagens = nullptr;
    TkvListaImagens *ImagensGrandes = nullptr;
    bool MostraDescricao = true;
    Qt::Alignment Alinhamento = Qt::AlignLeft;
    // The item holding the value, compared as text ("25" and 25 are the same); nullptr if none.
    const TkvItemImagemCombo *ItemDoValor(const QVariant &pValor) const;
};

// Pictures, styles, editor items and file dialogs shared by every screen. Created once at
// start-up, before any screen, and kept in dmKOVAGlobal; the lists keep the indices the
// screens name (siGrid16: 4 yes, 5 no, 6 on, 7 off; the categories, kinds of change and
// situations of the editor items).
class TdmKOVAGlobal : public QObject {
    Q_OBJECT
public:
    explicit TdmKOVAGlobal(QObject *paDono = nullptr);
    ~TdmKOVAGlobal() override;

    // Creates the instance when there is none; frees it.
    static TdmKOVAGlobal *Cria();
    static void Libera();

    // Made when first asked for.
    QFileDialog *oSalvarArquivos() const { return FoSalvarArquivos->Dialogo(); }
    QFileDialog *oAbrirArquivo() const { return FoAbrirArquivo->Dialogo(); }

    TkvListaImagens *siGlobal() const { return FsiGlobal; }
    TkvListaImagens *siGrid16() const { return FsiGrid16; }
    TkvListaImagens *siGrid() const { return FsiGrid; }
    TkvListaImagens *iconesPequenos() const { return FiconesPequenos; }
    TkvListaImagens *iconesGrandes() const { return FiconesGrandes; }
    TkvListaImagens *ilAcoes() const { return FilAcoes; }
    TkvListaImagens *icones24() const { return Ficones24; }
    TkvListaImagens *icones48() const { return Ficones48; }

    TkvRepositorioEstilos *cxStyleRepGeral() const { return FcxStyleRepGeral; }
    TkvRepositorioEstilos *srRelatorios() const { return FsrRelatorios; }
    const TkvEstiloEdicao &esGlobal() const { return FesGlobal; }

    // The items of editoresGlobais by name; nullptr for an unknown one.
    const TkvEditorImagemCombo *editoresGlobais(const QString &psNome) const;
    QStringList NomesEditores() const;

private:
    void CriaImagens();
    void CriaEstilos();
    void CriaEditores();

    std::unique_ptr<TkvDialogoArquivo> FoSalvarArquivos;
    std::unique_ptr<TkvDialogoArquivo> FoAbrirArquivo;
    TkvListaImagens *FsiGlobal, *FsiGrid16, *FsiGrid, *FiconesPequenos, *FiconesGrandes;
    TkvListaImagens *FilAcoes, *Ficones24, *Ficones48;
    TkvRepositorioEstilos *FcxStyleRepGeral, *FsrRelatorios;
    TkvEstiloEdicao FesGlobal;
    QList<TkvEditorImagemCombo> FEditores;
};

extern TdmKOVAGlobal *dmKOVAGlobal;

// Opens a document or an address with the desktop's handler (what kvArquivos::Executar
// uses for anything that is not a program).
bool kvAbreComDesktop(const QString &psArquivo);
