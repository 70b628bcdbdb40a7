#pragma once

#include "rules/rule.h"

// The conditions of the rules, each true when the invoice breaks its rule. One whose argument is named `item` judges
// one item. A suffix names the technical note of that edition of the rule. lists.cpp gives them their codes and
// messages.
namespace kzr {

// identification.cpp
TCondicao TkzrNFeGA03, TkzrNFeGB23, TkzrNFeJ02_c_NT003_2012, TkzrNFeGB06, TkzrNFeGB06_1, TkzrNFeGB07, TkzrNFeGB21_2,
    TkzrNFeGB25b, TkzrNFeGB09, TkzrNFeGB09_1_NT003_2012, TkzrNFeGB09_2, TkzrNFeB09_30_NT015_002, TkzrNFeGB10_2,
    TkzrNFeGB10a, TkzrNFeGB12, TkzrNFeGB12_1, TkzrNFeGB22, TkzrNFeGB22_1, TkzrNFeGB22_3, TkzrNFeGB28, TkzrNFeGB26,
    TkzrNFeGB26_1, TkzrNFeGD01, TkzrNFeGD01_2;

// references.cpp
TCondicao TkzrNFeGB13, TkzrNFeGB20i, TkzrNFeGB13a_NT003_2013, TkzrNFeGB20ia_NT003_2013, TkzrNFeGB17, TkzrNFeGB20d,
    TkzrNFeGB20e, TkzrNFeBA02_40_NT015_002, TkzrNFeGB13b_NT003_2013, TkzrNFeGB20_NT003_2013, TkzrNFeGB20ha_NT003_2013,
    TkzrNFeGB20m_NT003_2013, TkzrNFeGB25, TkzrNFeGB25_1, TkzrNFeGB25_2, TkzrNFeGB25_3_NT003_2013, TkzrNFeGB25_7,
    TkzrNFeI08_190_NT015_002;

// parties.cpp
TCondicao TkzrNFeGC02, TkzrNFeGC02_a, TkzrNFeGC02_a1, TkzrNFeGC10, TkzrNFeGC10_1, TkzrNFeGC17, TkzrNFeGC18_14,
    TkzrNFeGC18_40, TkzrNFeGE01, TkzrNFeGE02, TkzrNFeGE02_1, TkzrNFeGE02_2, TkzrNFeGE03, TkzrNFeGE03a, TkzrNFeGE03a_1,
    TkzrNFeGE03a_2, TkzrNFeGE03a_3, TkzrNFeGE04, TkzrNFeGE10, TkzrNFeGE10_1, TkzrNFeGE10_2, TkzrNFeGE10_2_NT005_2013,
    TkzrNFeGE12, TkzrNFeGE12_1, TkzrNFeGE12_2, TkzrNFeGE12_3, TkzrNFeGE14, TkzrNFeGE14_NT005_2013, TkzrNFeGE14_1,
    TkzrNFeGE14_1_NT005_2013, TkzrNFeGE16a, TkzrNFeGE17, TkzrNFeGE17_1, TkzrNFeGE17_2, TkzrNFeGE17_3, TkzrNFeGF02,
    TkzrNFeGF02_a, TkzrNFeGF07, TkzrNFeGF07_1, TkzrNFeGF07_2, TkzrNFeGG02, TkzrNFeGG02_a, TkzrNFeGG07, TkzrNFeGG07_1,
    TkzrNFeGG07_2, TkzrNFeG07_20_NT015_002, TkzrNFeGX04, TkzrNFeGX05, TkzrNFeGX07, TkzrNFeGX17, TkzrNFeGX04_1;

// items.cpp
TCondicao TkzrNFeGI03, TkzrNFeGI12, TkzrNFeGI05_2, TkzrNFeGI05_3, TkzrNFeGI17_10, TkzrNFeGLB01_3, TkzrNFeGI08,
    TkzrNFeGI08_1, TkzrNFeGI08_2, TkzrNFeGI08_3, TkzrNFeGI08_4, TkzrNFeGI08_5, TkzrNFeGI08_5_NT005_2013, TkzrNFeGI08_9,
    TkzrNFeGI08_10, TkzrNFeGI08_12, TkzrNFeGI08_13, TkzrNFeGI08_7, TkzrNFeGI08_120_NT005_2013,
    TkzrNFeGI08_130_NT005_2013, TkzrNFeGI23_10, TkzrNFeGI23_b, TkzrNFeGI23_d, TkzrNFeGI23_e, TkzrNFeGI23d_1,
    TkzrNFeGI29_a, TkzrNFeGI08_8, TkzrNFeGI50, TkzrNFeGI51, TkzrNFeGI54, TkzrNFeGI54_1, TkzrNFeGZA01, TkzrNFeGZA01_1,
    TkzrNFeGL101_NT003_2012, TkzrNFeGL102a, TkzrNFeGLA11_10, TkzrNFeGLA16_10, TkzrNFeGI01, TkzrNFeGI18, TkzrNFeGY01;

// taxes.cpp
TCondicao TkzrNFeGN12, TkzrNFeGN16_NT005_2012, TkzrNFeGN16_NT006_2013, TkzrNFeGN16_04, TkzrNFeGN17, TkzrNFeGN17_2,
    TkzrNFeGN16a, TkzrNFeGN16c, TkzrNFeGN17_NT005_2013, TkzrNFeGN28, TkzrNFeGN28_NT003_2012, TkzrNFeGN28_1,
    TkzrNFeGN28_1_NT003_2012, TkzrNFeGN28_2_NT005_2013, TkzrNFeGN28_2, TkzrNFeGZB02, TkzrNFeGO09_10, TkzrNFeGQ01_2,
    TkzrNFeGS01_2, TkzrNFeGU01, TkzrNFeGU05, TkzrNFeGU05_10, TkzrNFeU14_10_NT015_002;

// destination_icms.cpp
TCondicao TkzrNFeNA01_20_NT003_2015, TkzrNFeNA01_30_NT003_2015, TkzrNFeNA09_10_NT003_2015, TkzrNFeNA09_20_NT003_2015,
    TkzrNFeNA09_30_NT003_2015, TkzrNFeN16_20_NT003_2015, TkzrNFeNA11_10_NT003_2015, TkzrNFeNA13_10_NT003_2015,
    TkzrNFeE16a_30_NT003_2015, TkzrNFeN12_70_NT003_2015, TkzrNFeN12_80_NT003_2015, TkzrNFeN12a_70_NT003_2015,
    TkzrNFeN23_10_NT003_2015;

// totals.cpp
TCondicao TkzrNFeGW03, TkzrNFeGW04, TkzrNFeGW04a, TkzrNFeGW05, TkzrNFeGW06, TkzrNFeGW07, TkzrNFeGW08,
    TkzrNFeGW08_NT003_2012, TkzrNFeGW09, TkzrNFeGW10, TkzrNFeGW11, TkzrNFeGW12, TkzrNFeGW13, TkzrNFeGW14, TkzrNFeGW15,
    TkzrNFeW04c_10_NT003_2015, TkzrNFeW04e_10_NT003_2015, TkzrNFeW04g_10_NT003_2015, TkzrNFeGW18, TkzrNFeGW19,
    TkzrNFeGW20, TkzrNFeGW21, TkzrNFeGW22, TkzrNFeGW22b, TkzrNFeGW22c, TkzrNFeGW22d, TkzrNFeGW22e, TkzrNFeGW22f,
    TkzrNFeGW16a, TkzrNFeGW16b_NT003_2013, TkzrNFeGW16_NT003_2012, TkzrNFeGW16_NT005_2013;

}  // namespace kzr
