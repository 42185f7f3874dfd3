-- The constants of the company form, the accounting constants, document kinds and the demo
-- companies' taxes, parameters and regime.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (12, 'Optante pelo simples'), (18, 'Tipo de responsabilidade'), (21, 'Tipo de nota fiscal'),
  (22, 'Tipo de emissão'), (29, 'Regime de tributação'), (131, 'Incidência da tributação');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (190, 12, 'NÃO OPTANTE'), (191, 12, 'OPTANTE'),
  (181, 18, 'SÓCIO ADMINISTRADOR'), (182, 18, 'CONTADOR'), (183, 18, 'DIRETOR'),
  (211, 21, 'NFS-e'), (212, 21, 'NF-e'), (213, 21, 'NFC-e'),
  (221, 22, 'NORMAL'), (222, 22, 'CONTINGÊNCIA'),
  (291, 29, 'LUCRO REAL'), (292, 29, 'LUCRO PRESUMIDO'), (293, 29, 'SIMPLES NACIONAL'),
  (1311, 131, 'REGIME DE COMPETÊNCIA'), (1312, 131, 'REGIME DE CAIXA');
-- The main activity (CNAE) of a company, as the CNPJ lookup gives it.
INSERT INTO gxr.glb_pessoatipodoc (coddocumento, descrdocumento, consexigeemissao, consexigevalidade,
                                   sqlpreenchimento, boolempresa, boolcliente, boolfornecedor, consfuncionario,
                                   booljuridica, boolfisica) VALUES
  (16, 'CNAE principal', 0, 0, NULL, 1, 0, 0, 0, 1, 0);

INSERT INTO gxr.ctb_constante (codconstante, codgrupo, descricao) VALUES
  (601, 1, 'PIS'), (602, 1, 'COFINS'), (603, 1, 'CSLL'), (604, 1, 'IRPJ'), (605, 1, 'ISS'), (606, 1, 'INSS'),
  (701, 2, 'Retenção de PIS/COFINS/CSLL'), (702, 2, 'Retenção de IRRF'), (703, 2, 'Retenção de ISS'),
  (704, 2, 'Retenção de INSS');
INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento) VALUES
  (1, 'BOLETO'), (2, 'GUIA DE RECOLHIMENTO'), (3, 'NOTA FISCAL');

CALL pkgpessoa.empresaajustaimposto(1);
CALL pkgpessoa.empresaajustaimposto(2);
UPDATE gxr.ctb_parametroimposto SET aliquotaret = 0.65, aliquotapag = 0.65 WHERE consimposto = 601;
UPDATE gxr.ctb_parametroimposto SET aliquotaret = 3, aliquotapag = 3 WHERE consimposto = 602;
INSERT INTO gxr.glb_empresaparam (codempresa, conspublico, paramnome, paramvalor) VALUES
  (1, 1, 'portasmtp', '465'), (1, 0, 'SPED_NIRE', '35200000001'), (1, 1, 'DIASLANCPLANTAO', '7');
INSERT INTO gxr.glb_empresaregime (codempresa, anoreferencia, consregime, consincidtrib) VALUES
  (1, 2026, 292, 1311);
-- The director of the first company, a person of his own.
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) VALUES
  (4, 'CARLOS ALBERTO MENDES', 'CARLOS', '529.982.247-25');
INSERT INTO gxr.glb_empresarespons (codresponsavel, codempresa, constpresponsab, email, dtinicio) VALUES
  (4, 1, 181, 'diretoria@kova.com.br', '2020-01-01');
