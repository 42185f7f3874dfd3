-- NFS-e issuing establishments of the demo: Kova Serviços in Santo André (first engine
-- generation), Kova Segurança in São Paulo (second generation; a city the library does not serve).
INSERT INTO gxr.glb_estadocidade (codestadocidade, codestado, cidade, codibge, fatoraliquota, nfse_ssltype) VALUES
  (3547809, 35, 'Santo André', 3547809, 1, 'TLSv1.2');
INSERT INTO gxr.glb_empresafat (codempresa, codestadocidade, inscricaomunicipal, versaoenvio) VALUES
  (1, 3547809, '12.345-6', 1),
  (2, 3550308, '98.765-4', 2);
