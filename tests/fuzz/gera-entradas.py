#!/usr/bin/python3
# Writes the fuzz targets' seed corpora (corpus/<target>) and regression inputs
# (regressoes/<target>, one per fault that was fixed) from texts and real files of the tree.
# Run from any folder: python3 tests/fuzz/gera-entradas.py. The hostile inputs are built
# here, by hand, so that each shows one fault and nothing else.
import io
import os
import re
import shutil
import struct
import zipfile

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(os.path.dirname(AQUI))
PLANILHAS = os.path.join(RAIZ, "tests", "fixtures", "planilhas")


def grava(pasta, nome, conteudo):
    caminho = os.path.join(AQUI, pasta, nome)
    os.makedirs(os.path.dirname(caminho), exist_ok=True)
    if isinstance(conteudo, str):
        conteudo = conteudo.encode("utf-8")
    with open(caminho, "wb") as f:
        f.write(conteudo)


def copia(pasta, origem, nome=None):
    destino = os.path.join(AQUI, pasta, nome or os.path.basename(origem))
    os.makedirs(os.path.dirname(destino), exist_ok=True)
    shutil.copyfile(origem, destino)


# --- report expressions ---------------------------------------------------------------
EXPRESSOES = [
    "1 + 2 * 3", "(1 + 2) * 3", "7 / 2", "7 div 2", "7 mod 2", "-UM + 1", "'Sr(a). ' + UPPER(Texto)",
    "'d''água'", "IIF(Real > 1000, 'alto', 'baixo')", "UM = 1 and not (Meio < 0) or 1 = 0",
    "FormatFloat('#.##0,00', Meio)", "FormatDateTime('dd/mm/yyyy', Data)", "Data + 1", "Momento - Data",
    "Copy('relatório', 1, 3) + Length('ação')", "Pos('a', 'casa')", "Day(Data) + Month(Data) + Year(Data)",
    "Round(1.2345, 2) + Round(2.5)", "SUM(D.VALOR)", "COUNT()", "AVG(D.VALOR)", "MIN(D.VALOR)", "MAX(D.VALOR)",
    "Total: [SUM(D.VALOR)] em [Data]", "INT(Meio * 10) + ABS(-3) + TRUNC(NumTexto)", "Trim('  a ') + Lower('B')",
]
for i, texto in enumerate(EXPRESSOES):
    grava("corpus/expressao", "e%02d.txt" % i, texto)
grava("regressoes/expressao", "mod-fracao.txt", "5 MOD 0.5")                 # SIGFPE
grava("regressoes/expressao", "div-fracao.txt", "10 DIV 0.5")                # SIGFPE
grava("regressoes/expressao", "menor-div-menos-um.txt", "MENOR DIV -1")      # SIGFPE
grava("regressoes/expressao", "menor-mod-menos-um.txt", "MENOR MOD -1")      # SIGFPE
grava("regressoes/expressao", "soma-estoura.txt", "9223372036854775807 + 1")
grava("regressoes/expressao", "produto-estoura.txt", "MAIOR * 2")
grava("regressoes/expressao", "diferenca-estoura.txt", "MENOR - 1")
grava("regressoes/expressao", "menos-unario-estoura.txt", "-MENOR")
grava("regressoes/expressao", "int-de-real-enorme.txt", "INT(REAL)")
grava("regressoes/expressao", "copy-de-real-enorme.txt", "COPY(Texto, REAL, REAL)")
grava("regressoes/expressao", "parenteses-8000.txt", "(" * 8000 + "1" + ")" * 8000)
grava("regressoes/expressao", "soma-40000-termos.txt", "1" + "+1" * 40000)
grava("regressoes/expressao", "agregados-aninhados.txt", "SUM(" * 14 + "D.VALOR" + ")" * 14)

# --- report definitions ----------------------------------------------------------------
demo = open(os.path.join(RAIZ, "db", "demo", "relatorios.sql"), encoding="utf-8").read()
for i, xml in enumerate(re.findall(r"\$def\$(.*?)\$def\$", demo, re.S)):
    grava("corpus/relatorio", "demo%d.xml" % i, xml)
teste = open(os.path.join(RAIZ, "tests", "core", "relatorio", "test_RelExecucao.cpp"), encoding="utf-8").read()
grava("corpus/relatorio", "contratos.xml", re.search(r'CsDefinicao\[\] = R"\((.*?)\)";', teste, re.S).group(1))

CABECA = '<?xml version="1.0" encoding="UTF-8"?>\n<relatorio nome="r">\n'
DETALHE = '<banda tipo="detalhe" altura="5" dados="%s"><objeto tipo="texto" x="0" y="0" largura="50" altura="5">%s</objeto></banda>\n'

# A master and 49 detail datasets: adding their cursors moved the master's (use after free).
partes = [CABECA, '<dados nome="M"><sql>select 3</sql></dados>\n']
for i in range(49):
    partes.append('<dados nome="D%d" mestre="M" camposMestre="A"><sql>select 2</sql></dados>\n' % i)
partes.append(DETALHE % ("M", "[M.A]"))
for i in range(49):
    partes.append(DETALHE % ("D%d" % i, "[D%d.C]" % i))
grava("regressoes/relatorio", "cinquenta-conjuntos.xml", "".join(partes) + "</relatorio>\n")

# Thirty variables, each the sum of the next twice: evaluated afresh at every use, 2^30 times.
partes = [CABECA, '<dados nome="M"><sql>select 2</sql></dados>\n']
for i in range(1, 30):
    partes.append('<variavel nome="v%d" expressao="v%d + v%d"/>\n' % (i, i + 1, i + 1))
partes.append('<variavel nome="v30" expressao="M.A"/>\n')
partes.append(DETALHE % ("M", "[v1]"))
grava("regressoes/relatorio", "variaveis-encadeadas.xml", "".join(partes) + "</relatorio>\n")

# Positions and sizes that fit no int.
grava("regressoes/relatorio", "posicao-1e10.xml", CABECA + '<dialogo titulo="d" largura="1e10" altura="200">'
      '<controle tipo="texto" nome="ed" x="1e10" y="-1e10" largura="inf" altura="nan" resultado="3e9"/></dialogo>\n</relatorio>\n')
# 17,000 nested panels, read by recursion.
grava("regressoes/relatorio", "controles-aninhados.xml", CABECA + '<dialogo titulo="d">'
      + '<controle tipo="painel">' * 17000 + "</controle>" * 17000 + "</dialogo>\n</relatorio>\n")
# A parameter of unknown kind whose expression divides by a fraction: SIGFPE before.
grava("regressoes/relatorio", "parametro-div-fracao.xml", CABECA + '<dados nome="M"><sql>select 1 where :P = 1</sql>'
      '<parametro nome="P" tipo="desconhecido" expressao="10 DIV 0.5"/></dados>\n' + DETALHE % ("M", "[10 DIV 0.5]")
      + "</relatorio>\n")

# A colour that is no colour was saved as black, and black is not saved: the definition did
# not read back as it was saved.
grava("regressoes/relatorio", "cor-invalida.xml", CABECA + '<banda tipo="titulo" altura="5"><objeto tipo="texto" '
      'cor="#00000">x</objeto></banda>\n</relatorio>\n')

# regressoes/relatorio/codificacao-utf7.xml was found by the search and is kept as found:
# declared in UTF-7, its text decoded to characters XML cannot carry, and the saved definition
# did not read back.

# --- filter language (first byte: 0 integer, 1 text, 2 date) ----------------------------
FILTROS = [b"\x00150", b"\x00158000:158999", b"\x00:10", b"\x005:", b"\x001,2,3", b"\x00-7;8;10:20",
           b"\x01CARRO%", b"\x01%O'NEIL%", b"\x01A3448,000150", b"\x01UNI%;001-0001/",
           b"\x0201/01/2026:31/01/2026", b"\x02:", b"\x02:15/03/2026", b"\x0201/02/2026"]
for i, texto in enumerate(FILTROS):
    grava("corpus/filtro", "f%02d.bin" % i, texto)
grava("regressoes/filtro", "inteiro-com-quebra.bin", b"\x00150\n")      # "$" let the line break through
grava("regressoes/filtro", "nul-no-texto.bin", b"\x01AB\x00CD")         # the NUL cut the statement
grava("regressoes/filtro", "nul-na-data.bin", b"\x0201/01/2026\x00:")

# --- spreadsheets ------------------------------------------------------------------------
for nome in ("tipos.xlsx", "tipos.xls", "data1904.xls", "data1904.xlsx", "manual.xlsx", "importa.xlsx",
             "danificada.xls", "danificada.xlsx", "entidade.xlsx"):
    copia("corpus/planilha", os.path.join(PLANILHAS, nome))

CT = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""
RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WB = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Dados" sheetId="1" r:id="rId1"/></sheets></workbook>"""
WBRELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>"""


def entrada(nome):
    # A fixed date, so that the files come out the same at every run.
    info = zipfile.ZipInfo(nome, date_time=(2026, 1, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def xlsx(linhas):
    dados = io.BytesIO()
    with zipfile.ZipFile(dados, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(entrada("[Content_Types].xml"), CT)
        z.writestr(entrada("_rels/.rels"), RELS)
        z.writestr(entrada("xl/workbook.xml"), WB)
        z.writestr(entrada("xl/_rels/workbook.xml.rels"), WBRELS)
        z.writestr(entrada("xl/worksheets/sheet1.xml"), '<?xml version="1.0" encoding="UTF-8"?>\n'
                   '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                   + linhas + "</sheetData></worksheet>")
    return dados.getvalue()


def coluna(n):
    letras = ""
    n += 1
    while n:
        n, r = divmod(n - 1, 26)
        letras = chr(65 + r) + letras
    return letras


# One value in column XFD and 8,000 short rows: each row was padded to 16,384 cells (4 GB).
grava("regressoes/planilha", "xfd-8000-linhas.xlsx", xlsx('<row><c r="XFD1"><v>1</v></c></row>'
      + '<row><c r="A2"><v>2</v></c></row>' * 8000))
# A header of 16,384 equal names: "a_2", "a_3"… were tried one by one.
grava("regressoes/planilha", "cabecalho-16384-iguais.xlsx", xlsx(
    "<row>" + "".join('<c r="%s1" t="inlineStr"><is><t>a</t></is></c>' % coluna(i) for i in range(16384)) + "</row>"))
# "inf" and "nan" are numbers to the text converter, never a cell's value.
grava("regressoes/planilha", "numero-inf.xlsx", xlsx('<row><c r="A1" t="inlineStr"><is><t>Valor</t></is></c></row>'
      '<row><c r="A2"><v>inf</v></c></row><row><c r="A3"><v>nan</v></c></row>'))


def xls_nome_ffff():
    # A compound file whose first directory entry says its name is 0xFFFF bytes long (the
    # field allows 64): libfreexl read that much from a stack buffer.
    dados = bytearray(open(os.path.join(PLANILHAS, "tipos.xls"), "rb").read())
    setor = 1 << struct.unpack_from("<H", dados, 0x1E)[0]
    primeiro = struct.unpack_from("<I", dados, 0x30)[0]
    entrada = 512 + primeiro * setor
    struct.pack_into("<H", dados, entrada + 0x40, 0xFFFF)
    return bytes(dados)


grava("regressoes/planilha", "xls-nome-ffff.xls", xls_nome_ffff())

# --- outside XML and the NFS-e reply groups ---------------------------------------------
NFSE = os.path.join(RAIZ, "tests", "billing", "nfse")
for nome in sorted(os.listdir(os.path.join(NFSE, "respostas"))):
    copia("corpus/nfse", os.path.join(NFSE, "respostas", nome))
for pasta in sorted(os.listdir(os.path.join(NFSE, "rps"))):
    for nome in sorted(os.listdir(os.path.join(NFSE, "rps", pasta))):
        if nome.endswith(".xml"):
            copia("corpus/nfse", os.path.join(NFSE, "rps", pasta, nome), pasta + "-" + nome)
# "inf" and "nan" were read as values and written as "i.f0" and "n.n000".
grava("regressoes/nfse", "valores-inf-nan.xml", '<?xml version="1.0"?>\n<Rps><Valores><ValorServicos>inf</ValorServicos>'
      "<ValorIss>-INF</ValorIss><Aliquota>nan</Aliquota><BaseCalculo>1e999</BaseCalculo></Valores></Rps>\n")

# --- ZIP extraction --------------------------------------------------------------------


def zipa(entradas):
    dados = io.BytesIO()
    with zipfile.ZipFile(dados, "w", zipfile.ZIP_DEFLATED) as z:
        for nome, conteudo, modo in entradas:
            info = entrada(nome)
            if modo:
                info.create_system = 3
                info.external_attr = modo << 16
            z.writestr(info, conteudo)
    return dados.getvalue()


grava("corpus/zip", "simples.zip", zipa([("leia.txt", "conteúdo", None)]))
grava("corpus/zip", "pastas.zip", zipa([("a/", "", None), ("a/b/c.txt", "c", None), ("d.txt", "d", None)]))
grava("corpus/zip", "volta.zip", zipa([("../fora.txt", "x", None)]))
grava("corpus/zip", "absoluto.zip", zipa([("/tmp/fora.txt", "x", None)]))
grava("corpus/zip", "barra-invertida.zip", zipa([("..\\fora.txt", "x", None)]))
grava("corpus/zip", "ligacao.zip", zipa([("l", "..", 0o120777), ("l/fora.txt", "x", None)]))
grava("corpus/zip", "ligacao-sozinha.zip", zipa([("l", "/etc/passwd", 0o120777)]))
