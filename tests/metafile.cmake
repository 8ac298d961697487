duocula_test(test_metafile LIBS metafile)
