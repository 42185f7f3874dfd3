-- Constants of the person lists (the codes the screens propose), document types, and two
-- persons with their lists.
INSERT INTO gxr.glb_constantegrupo (codgrupo, descricao) VALUES
  (0, 'Sim ou não'), (2, 'Tipo do telefone'), (3, 'Tipo do endereço'), (8, 'Tipo da observação'),
  (11, 'Tipo do endereço de internet');
INSERT INTO gxr.glb_constante (codconstante, codgrupo, descricao) VALUES
  (0, 0, 'NÃO'), (1, 0, 'SIM'),
  (13, 2, 'COMERCIAL'), (14, 2, 'RESIDENCIAL'), (15, 2, 'CELULAR'), (16, 2, 'RÁDIO'), (17, 2, 'FAX'),
  (21, 3, 'Comercial'), (22, 3, 'Residencial'), (23, 3, 'Cobrança'), (28, 3, 'Entrega'),
  (114, 8, 'GERAL'), (115, 8, 'FINANCEIRA'), (116, 8, 'OPERACIONAL'),
  (171, 11, 'E-MAIL'), (172, 11, 'SITE');

INSERT INTO gxr.glb_pessoatipodoc (coddocumento, descrdocumento, consexigeemissao, consexigevalidade,
                                   sqlpreenchimento, boolempresa, boolcliente, boolfornecedor, consfuncionario,
                                   booljuridica, boolfisica) VALUES
  (1, 'CNPJ', 0, 0, NULL, 1, 1, 1, 0, 1, 0),
  (2, 'Inscrição estadual', 0, 0, NULL, 1, 1, 1, 0, 1, 0),
  (3, 'Inscrição municipal', 0, 0, NULL, 1, 0, 1, 0, 1, 0),
  (4, 'CPF', 0, 0, NULL, 0, 1, 1, 1, 0, 1),
  (5, 'RG', 1, 0, NULL, 0, 0, 0, 1, 0, 1),
  (6, 'CNH', 1, 1, NULL, 0, 0, 0, 1, 0, 1),
  (7, 'Registro em conselho de classe', 0, 1,
   'SELECT v.sigla FROM (VALUES (1, ''CRA''), (2, ''CRC''), (3, ''CREA''), (4, ''OAB'')) v(ordem, sigla) ORDER BY v.ordem',
   0, 1, 1, 1, 0, 1);

-- Persons 1 and 2 are the demo companies (demo/glb.sql); 3 is a customer with a contact.
INSERT INTO gxr.glb_pessoa (codpessoa, nome, apelido, documento) VALUES
  (3, 'CONDOMÍNIO EDIFÍCIO AURORA', 'ED. AURORA', '44.555.666/0001-81');
DO $$
DECLARE vrowid text; vcontato numeric;
BEGIN
  CALL pkgpessoa.cadpessoaendereco('I', vrowid, 1, NULL, 21, 1, '1000', 'CONJ 52', 'AVENIDA', 'PAULISTA',
                                   'BELA VISTA', 'São Paulo', 'SP', '01310-100', NULL, NULL, 0, 1);
  vrowid := NULL;
  CALL pkgpessoa.cadpessoatelefone('I', vrowid, 1, NULL, 13, 1, '21', '11', '3333-4444', 1);
  vrowid := NULL;
  CALL pkgpessoa.cadpessoainternet('I', vrowid, 1, NULL, 171, 1, 'contato@limpezamodelo.com.br');
  vrowid := NULL;
  CALL pkgpessoa.cadpessoaobs('I', vrowid, 1, NULL, 114, 'Atendimento das 8h às 18h.');
  CALL pkgpessoa.cadpessoadoc('I', 1, 1, '11.222.333/0001-81', NULL, NULL, NULL);
  vrowid := NULL;
  CALL pkgpessoa.cadpessoaendereco('I', vrowid, 2, NULL, 21, 1, '250', NULL, 'RUA', 'BARÃO DE JAGUARA',
                                   'CENTRO', 'Campinas', 'SP', '13015-001', NULL, NULL, 0, 1);
  vrowid := NULL;
  CALL pkgpessoa.cadcontato('I', vrowid, vcontato, 3, 1, 'MARCOS SÍNDICO', 'MARCOS', 'ADMINISTRAÇÃO', 'SÍNDICO',
                            '15/03', 'sindico@edaurora.com.br', 15, '11', '98888-7777', NULL);
END $$;

-- The customers served at the example posts (their follow-up notes are the customer's).
UPDATE gxr.demo_posto SET codpessoa = 3 WHERE codposto IN (1, 2);
UPDATE gxr.demo_posto SET codpessoa = 1 WHERE codposto = 3;
