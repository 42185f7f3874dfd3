-- The demo's stored reports: "Contratos ativos" (a dialog page asking the date and the company,
-- contracts grouped by customer with totals) and the example module's grouped report.
INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio, dtrevisao, relatorio) VALUES
  (1, 1, 'Contratos ativos', '2026-01-05', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Contratos ativos">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="Contratos" trocaSQL="1" trocaFiltro="1">
    <sql>SELECT c.codcontrato, c.cliente, c.descricao, c.dtinicio, c.dtfim, c.valormensal
  FROM vw_demo_contrato c
 WHERE c.dtinicio &lt;= CAST(:PDATA AS timestamp)
   AND (c.dtfim IS NULL OR c.dtfim &gt;= CAST(:PDATA AS timestamp))
   AND (CAST(:PEMPRESA AS numeric) IS NULL OR c.codempresa = CAST(:PEMPRESA AS numeric))
 ORDER BY c.cliente, c.codcontrato</sql>
    <parametro nome="PDATA" tipo="data" expressao="edData.KOVADate"/>
    <parametro nome="PEMPRESA" tipo="inteiro" expressao="edEmpresa.KOVAGetCodigo"/>
  </dados>
  <variavel nome="Periodo" expressao="'Ativos em ' + FormatDateTime('dd/mm/yyyy', edData.KOVADate)"/>
  <dialogo titulo="Contratos ativos" largura="380" altura="190">
    <controle tipo="data" nome="edData" x="16" y="34" largura="150" altura="26" rotulo="Ativos na data:" data="hoje"/>
    <controle tipo="empresa" nome="edEmpresa" x="16" y="94" largura="348" altura="26" rotulo="Empresa (vazio: todas):"/>
    <controle tipo="botao" nome="btOK" x="196" y="146" largura="80" altura="28" texto="OK" resultado="1"/>
    <controle tipo="botao" nome="btCancelar" x="284" y="146" largura="80" altura="28" texto="Cancelar" resultado="2"/>
  </dialogo>
  <banda tipo="titulo" altura="22">
    <objeto tipo="imagem" fonteImagem="logo" x="0" y="0" largura="40" altura="16"/>
    <objeto tipo="texto" x="45" y="0" largura="141" altura="9" tamanho="15" negrito="1">Contratos ativos</objeto>
    <objeto tipo="texto" x="45" y="9" largura="141" altura="6" tamanho="10">[Periodo]</objeto>
    <objeto tipo="linha" x="0" y="19" largura="186" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="cabecalhoPagina" altura="8">
    <objeto tipo="texto" x="0" y="1" largura="18" altura="6" negrito="1" fundo="#dde6f0">Código</objeto>
    <objeto tipo="texto" x="18" y="1" largura="92" altura="6" negrito="1" fundo="#dde6f0">Descrição</objeto>
    <objeto tipo="texto" x="110" y="1" largura="36" altura="6" negrito="1" fundo="#dde6f0">Início</objeto>
    <objeto tipo="texto" x="146" y="1" largura="40" altura="6" negrito="1" alinhamento="direita" fundo="#dde6f0">Valor mensal</objeto>
  </banda>
  <banda tipo="cabecalhoGrupo" altura="9" condicao="Contratos.CLIENTE">
    <objeto tipo="texto" x="0" y="2" largura="186" altura="6" tamanho="10" negrito="1" cor="#1f4e79">Cliente: [Contratos.CLIENTE]</objeto>
  </banda>
  <banda tipo="detalhe" altura="6" dados="Contratos">
    <objeto tipo="campo" dados="Contratos" campo="CODCONTRATO" x="0" y="0" largura="18" altura="6"/>
    <objeto tipo="campo" dados="Contratos" campo="DESCRICAO" x="18" y="0" largura="92" altura="6" quebra="1"/>
    <objeto tipo="campo" dados="Contratos" campo="DTINICIO" x="110" y="0" largura="36" altura="6" formato="dd/mm/yyyy"/>
    <objeto tipo="campo" dados="Contratos" campo="VALORMENSAL" x="146" y="0" largura="40" altura="6" formato="#.##0,00" alinhamento="direita"/>
  </banda>
  <banda tipo="rodapeGrupo" altura="9">
    <objeto tipo="linha" x="110" y="0.5" largura="76" altura="0"/>
    <objeto tipo="texto" x="60" y="1" largura="86" altura="6" alinhamento="direita" italico="1">[COUNT()] contrato(s) do cliente:</objeto>
    <objeto tipo="texto" x="146" y="1" largura="40" altura="6" negrito="1" alinhamento="direita" formato="#.##0,00">[SUM(Contratos.VALORMENSAL)]</objeto>
  </banda>
  <banda tipo="sumario" altura="12">
    <objeto tipo="linha" x="0" y="2" largura="186" altura="0" espessura="0.4"/>
    <objeto tipo="texto" x="60" y="4" largura="86" altura="7" tamanho="10" negrito="1" alinhamento="direita">Total geral ([COUNT()] contratos):</objeto>
    <objeto tipo="texto" x="146" y="4" largura="40" altura="7" tamanho="10" negrito="1" alinhamento="direita" formato="#.##0,00">[SUM(Contratos.VALORMENSAL)]</objeto>
  </banda>
  <banda tipo="rodapePagina" altura="8">
    <objeto tipo="texto" x="0" y="2" largura="100" altura="5" tamanho="8">Emitido em [FormatDateTime('dd/mm/yyyy hh:nn', NOW)]</objeto>
    <objeto tipo="texto" x="126" y="2" largura="60" altura="5" tamanho="8" alinhamento="direita">Página [PAGE] / [TOTALPAGES]</objeto>
  </banda>
</relatorio>$def$, 'UTF8')),
  (2, 1, 'Exemplos por empresa', '2026-01-05', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Exemplos por empresa">
  <pagina papel="A4" orientacao="retrato"/>
  <dados nome="Exemplos" trocaFiltro="1">
    <sql>SELECT e.codexemplo, e.codempresa, e.nome, e.valor, e.datacadastro FROM vw_demo_exemplo e ORDER BY e.codempresa, e.nome</sql>
  </dados>
  <banda tipo="titulo" altura="12"><objeto tipo="texto" x="0" y="0" largura="190" altura="9" tamanho="14" negrito="1">Exemplos por empresa</objeto></banda>
  <banda tipo="cabecalhoGrupo" altura="8" condicao="Exemplos.CODEMPRESA"><objeto tipo="texto" x="0" y="1" largura="120" altura="6" negrito="1">Empresa [Exemplos.CODEMPRESA]</objeto></banda>
  <banda tipo="detalhe" altura="6" dados="Exemplos">
    <objeto tipo="campo" dados="Exemplos" campo="CODEXEMPLO" x="0" y="0" largura="15" altura="6"/>
    <objeto tipo="campo" dados="Exemplos" campo="NOME" x="15" y="0" largura="100" altura="6"/>
    <objeto tipo="campo" dados="Exemplos" campo="DATACADASTRO" x="115" y="0" largura="30" altura="6" formato="dd/mm/yyyy"/>
    <objeto tipo="campo" dados="Exemplos" campo="VALOR" x="150" y="0" largura="40" altura="6" formato="#.##0,00" alinhamento="direita"/>
  </banda>
  <banda tipo="rodapeGrupo" altura="8"><objeto tipo="texto" x="100" y="1" largura="90" altura="6" negrito="1" alinhamento="direita">Total da empresa: [FormatFloat('#.##0,00', SUM(Exemplos.VALOR))]</objeto></banda>
  <banda tipo="sumario" altura="8"><objeto tipo="texto" x="100" y="1" largura="90" altura="6" negrito="1" alinhamento="direita">Total geral: [FormatFloat('#.##0,00', SUM(Exemplos.VALOR))]</objeto></banda>
  <banda tipo="rodapePagina" altura="8"><objeto tipo="texto" x="0" y="1" largura="190" altura="5" tamanho="8" alinhamento="centro">Página [PAGE] / [TOTALPAGES]</objeto></banda>
</relatorio>$def$, 'UTF8'));
SELECT setval('gxr.seq_glb_relatorio', 100);

INSERT INTO gxr.demo_contrato (codcontrato, codempresa, cliente, descricao, dtinicio, dtfim, valormensal) VALUES
  (101, 1, 'Condomínio Jardim das Flores', 'Limpeza e conservação das áreas comuns, 4 postos de 44 horas', '2023-03-01', NULL, 18450.00),
  (102, 1, 'Condomínio Jardim das Flores', 'Portaria 24 horas', '2024-01-15', NULL, 22980.50),
  (103, 2, 'Condomínio Jardim das Flores', 'Vigilância noturna com ronda motorizada', '2024-06-01', NULL, 15320.00),
  (104, 1, 'Hospital São Lucas', 'Higienização hospitalar das alas de internação e do centro cirúrgico, com supervisão e material', '2022-09-01', NULL, 64210.75),
  (105, 1, 'Hospital São Lucas', 'Recepção e telefonia', '2023-02-01', '2025-01-31', 9800.00),
  (106, 2, 'Hospital São Lucas', 'Segurança patrimonial', '2023-05-10', NULL, 31540.00),
  (107, 1, 'Indústria Metalúrgica Paulista', 'Limpeza industrial', '2021-11-01', NULL, 27600.00),
  (108, 1, 'Indústria Metalúrgica Paulista', 'Jardinagem e paisagismo', '2024-08-01', NULL, 4300.00),
  (109, 2, 'Shopping Vale Verde', 'Brigada de incêndio', '2025-02-01', NULL, 19875.40),
  (110, 1, 'Shopping Vale Verde', 'Limpeza de vidros e fachadas', '2026-06-01', NULL, 7420.00);
