<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>Practicum</name>
    <message numerus="yes">
        <source>неверно %n раз</source>
        <translation>
            <numerusform>неверно %n раз</numerusform>
            <numerusform>неверно %n раза</numerusform>
            <numerusform>неверно %n раз</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Учитель отправит скремблером предложение из %n символов с секретным начальным значением. Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).</source>
        <translation>
            <numerusform>Учитель отправит скремблером предложение из %n символа с секретным начальным значением. Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).</numerusform>
            <numerusform>Учитель отправит скремблером предложение из %n символов с секретным начальным значением. Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).</numerusform>
            <numerusform>Учитель отправит скремблером предложение из %n символов с секретным начальным значением. Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TComplexityTab</name>
    <message numerus="yes">
        <source>Битов %1, а регистр длины L однозначно определяют 2L = %2: нужно ещё %n.</source>
        <translation>
            <numerusform>Битов %1, а регистр длины L однозначно определяют 2L = %2: нужен ещё %n.</numerusform>
            <numerusform>Битов %1, а регистр длины L однозначно определяют 2L = %2: нужно ещё %n.</numerusform>
            <numerusform>Битов %1, а регистр длины L однозначно определяют 2L = %2: нужно ещё %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Регистр скремблера этой программы (L = 7) находят 14 битов: нужно ещё %n.</source>
        <translation>
            <numerusform>Регистр скремблера этой программы (L = 7) находят 14 битов: нужен ещё %n.</numerusform>
            <numerusform>Регистр скремблера этой программы (L = 7) находят 14 битов: нужно ещё %n.</numerusform>
            <numerusform>Регистр скремблера этой программы (L = 7) находят 14 битов: нужно ещё %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCorrelationTab</name>
    <message numerus="yes">
        <source>По %n попыткам на точку.</source>
        <translation>
            <numerusform>По %n попытке на точку.</numerusform>
            <numerusform>По %n попытки на точку.</numerusform>
            <numerusform>По %n попыток на точку.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm_channel</name>
    <message numerus="yes">
        <source> Лента: последние %n битов </source>
        <translation>
            <numerusform> Лента: последний %n бит </numerusform>
            <numerusform> Лента: последние %n бита </numerusform>
            <numerusform> Лента: последние %n битов </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm_class</name>
    <message numerus="yes">
        <source>Ещё %n имён без строки в таблице: %1</source>
        <translation>
            <numerusform>Ещё %n имя без строки в таблице: %1</numerusform>
            <numerusform>Ещё %n имени без строки в таблице: %1</numerusform>
            <numerusform>Ещё %n имён без строки в таблице: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Поток поддельных или чужих датаграмм: %n отклонено за 10 с, больше всего от %1.</source>
        <translation>
            <numerusform>Поток поддельных или чужих датаграмм: %n отклонена за 10 с, больше всего от %1.</numerusform>
            <numerusform>Поток поддельных или чужих датаграмм: %n отклонены за 10 с, больше всего от %1.</numerusform>
            <numerusform>Поток поддельных или чужих датаграмм: %n отклонено за 10 с, больше всего от %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm_register_designer</name>
    <message numerus="yes">
        <source>Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шагов.</source>
        <translation>
            <numerusform>Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шаг.</numerusform>
            <numerusform>Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шага.</numerusform>
            <numerusform>Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шагов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLessonRecording</name>
    <message numerus="yes">
        <source>Запись: %1 (%n датаграмм)</source>
        <translation>
            <numerusform>Запись: %1 (%n датаграмма)</numerusform>
            <numerusform>Запись: %1 (%n датаграммы)</numerusform>
            <numerusform>Запись: %1 (%n датаграмм)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, отклонено %n</source>
        <translation>
            <numerusform>, отклонена %n</numerusform>
            <numerusform>, отклонено %n</numerusform>
            <numerusform>, отклонено %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLinkStatus</name>
    <message numerus="yes">
        <source>Отклонено %n датаграмм от %1: %2</source>
        <translation>
            <numerusform>Отклонена %n датаграмма от %1: %2</numerusform>
            <numerusform>Отклонено %n датаграммы от %1: %2</numerusform>
            <numerusform>Отклонено %n датаграмм от %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2</source>
        <translation>
            <numerusform>ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2</numerusform>
            <numerusform>ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2</numerusform>
            <numerusform>ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPracticumComposer</name>
    <message numerus="yes">
        <source>%n б.</source>
        <translation>
            <numerusform>%n б.</numerusform>
            <numerusform>%n б.</numerusform>
            <numerusform>%n б.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPracticumStudentPage</name>
    <message numerus="yes">
        <source>%n б.</source>
        <translation>
            <numerusform>%n б.</numerusform>
            <numerusform>%n б.</numerusform>
            <numerusform>%n б.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>до %n б.</source>
        <translation>
            <numerusform>до %n б.</numerusform>
            <numerusform>до %n б.</numerusform>
            <numerusform>до %n б.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Неверный ответ стоит %n б.</source>
        <translation>
            <numerusform>Неверный ответ стоит %n б.</numerusform>
            <numerusform>Неверный ответ стоит %n б.</numerusform>
            <numerusform>Неверный ответ стоит %n б.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TRegisterDiagram</name>
    <message numerus="yes">
        <source>Регистр из %n ячеек: слишком длинный для рисунка.</source>
        <translation>
            <numerusform>Регистр из %n ячейки: слишком длинный для рисунка.</numerusform>
            <numerusform>Регистр из %n ячеек: слишком длинный для рисунка.</numerusform>
            <numerusform>Регистр из %n ячеек: слишком длинный для рисунка.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TScremblerAttackTab</name>
    <message numerus="yes">
        <source>Лог хранит первый байт и последние %n: взяты последние %n байт, идущие подряд. Найденный ключ — состояние регистра в начале этого отрезка, и известный текст отсчитывается от него же.</source>
        <translation>
            <numerusform>Лог хранит первый байт и последний %n: взят последний %n байт, идущий подряд. Найденный ключ — состояние регистра в начале этого отрезка, и известный текст отсчитывается от него же.</numerusform>
            <numerusform>Лог хранит первый байт и последние %n: взяты последние %n байта, идущие подряд. Найденный ключ — состояние регистра в начале этого отрезка, и известный текст отсчитывается от него же.</numerusform>
            <numerusform>Лог хранит первый байт и последние %n: взяты последние %n байт, идущие подряд. Найденный ключ — состояние регистра в начале этого отрезка, и известный текст отсчитывается от него же.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Взяты принятые биты (%1), по восемь в байт с первого: %n байт. Потерянный или лишний бит сдвигает все байты после себя.</source>
        <translation>
            <numerusform>Взяты принятые биты (%1), по восемь в байт с первого: %n байт. Потерянный или лишний бит сдвигает все байты после себя.</numerusform>
            <numerusform>Взяты принятые биты (%1), по восемь в байт с первого: %n байта. Потерянный или лишний бит сдвигает все байты после себя.</numerusform>
            <numerusform>Взяты принятые биты (%1), по восемь в байт с первого: %n байт. Потерянный или лишний бит сдвигает все байты после себя.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную расшифровку сами.</source>
        <translation>
            <numerusform>Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную расшифровку сами.</numerusform>
            <numerusform>Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную расшифровку сами.</numerusform>
            <numerusform>Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную расшифровку сами.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Перебраны все 256 начальных значений за %1 мс (%n байт шифртекста); лучшие десять групп выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму (бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную гамму, каждый со своей фазы.</source>
        <translation>
            <numerusform>Перебраны все 256 начальных значений за %1 мс (%n байт шифртекста); лучшие десять групп выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму (бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную гамму, каждый со своей фазы.</numerusform>
            <numerusform>Перебраны все 256 начальных значений за %1 мс (%n байта шифртекста); лучшие десять групп выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму (бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную гамму, каждый со своей фазы.</numerusform>
            <numerusform>Перебраны все 256 начальных значений за %1 мс (%n байт шифртекста); лучшие десять групп выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму (бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную гамму, каждый со своей фазы.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Известный текст (символы %1–%2) выходит за конец шифртекста, в котором %n символов. Укажите меньшее смещение или более короткий текст.</source>
        <translation>
            <numerusform>Известный текст (символы %1–%2) выходит за конец шифртекста, в котором %n символ. Укажите меньшее смещение или более короткий текст.</numerusform>
            <numerusform>Известный текст (символы %1–%2) выходит за конец шифртекста, в котором %n символа. Укажите меньшее смещение или более короткий текст.</numerusform>
            <numerusform>Известный текст (символы %1–%2) выходит за конец шифртекста, в котором %n символов. Укажите меньшее смещение или более короткий текст.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: %2. Обратный ход на %n шагов (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено за %5 мс.</source>
        <translation>
            <numerusform>Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: %2. Обратный ход на %n шаг (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено за %5 мс.</numerusform>
            <numerusform>Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: %2. Обратный ход на %n шага (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено за %5 мс.</numerusform>
            <numerusform>Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: %2. Обратный ход на %n шагов (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено за %5 мс.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStateDiagram</name>
    <message numerus="yes">
        <source>Цикл %1: %n состояний</source>
        <translation>
            <numerusform>Цикл %1: %n состояние</numerusform>
            <numerusform>Цикл %1: %n состояния</numerusform>
            <numerusform>Цикл %1: %n состояний</numerusform>
        </translation>
    </message>
</context>
</TS>
