<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>About</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Метод потоковой шифрации&lt;/b&gt; (Streamlab), версия %1&lt;/p&gt;&lt;p&gt;Учебный стенд: скремблер на сдвиговом регистре и шифрованный чат по UDP.&lt;/p&gt;&lt;p&gt;Лицензия: MIT (Expat).&lt;/p&gt;&lt;p&gt;Руководство пользователя: %2&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Stream Encryption Method&lt;/b&gt; (Streamlab), version %1&lt;/p&gt;&lt;p&gt;A teaching workbench: a shift-register scrambler and an encrypted chat over UDP.&lt;/p&gt;&lt;p&gt;Licence: MIT (Expat).&lt;/p&gt;&lt;p&gt;User guide: %2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>горит</source>
        <translation>lit</translation>
    </message>
    <message>
        <source>не горит</source>
        <translation>unlit</translation>
    </message>
    <message>
        <source>Регистр </source>
        <translation>Register </translation>
    </message>
    <message>
        <source>Вход </source>
        <translation>Input </translation>
    </message>
    <message>
        <source>XOR%1 вход %2</source>
        <translation>XOR%1 input %2</translation>
    </message>
    <message>
        <source>XOR%1 выход</source>
        <translation>XOR%1 output</translation>
    </message>
</context>
<context>
    <name>CaptureReader</name>
    <message>
        <source>пакет записи %1 короче, чем указано в его заголовке</source>
        <translation>the packet of record %1 is shorter than its header says</translation>
    </message>
    <message>
        <source>датаграмма записи %1 короче, чем указано в её заголовке</source>
        <translation>the datagram of record %1 is shorter than its header says</translation>
    </message>
    <message>
        <source>кадры вида %1 не поддерживаются (нужны IPv4, Ethernet, Linux cooked или BSD loopback)</source>
        <translation>frames of link type %1 are not supported (IPv4, Ethernet, Linux cooked or BSD loopback are)</translation>
    </message>
    <message>
        <source>запись %1 повреждена (%2)</source>
        <translation>record %1 is damaged (%2)</translation>
    </message>
    <message>
        <source>запись %1 длиннее своего кадра</source>
        <translation>record %1 is longer than its frame</translation>
    </message>
    <message>
        <source>Запись «%1» не прочитана: %2</source>
        <translation>The recording “%1” could not be read: %2</translation>
    </message>
    <message>
        <source>это не файл записи pcap или pcapng (%1)</source>
        <translation>this is not a pcap or pcapng capture file (%1)</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
</context>
<context>
    <name>CaptureWriter</name>
    <message>
        <source>Не удалось создать файл записи «%1»: %2</source>
        <translation>Could not create the recording file “%1”: %2</translation>
    </message>
    <message>
        <source>Запись в файл «%1» не успевает за каналом</source>
        <translation>Writing to the file “%1” cannot keep up with the line</translation>
    </message>
    <message>
        <source>Не удалось записать в файл «%1»: %2</source>
        <translation>Could not write to the file “%1”: %2</translation>
    </message>
    <message>
        <source>Нет места на диске</source>
        <translation>No space left on the disk</translation>
    </message>
</context>
<context>
    <name>CircuitPicture</name>
    <message>
        <source>Ввод</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Метод потоковой шифрации: учебный стенд для скремблера и шифрованного чата по UDP.
Без параметров работает в текущей папке (net.cfg, login.psw).</source>
        <translation>Stream Encryption Method: a teaching workbench for a scrambler and an encrypted chat over UDP.
Without options it works in the current folder (net.cfg, login.psw).</translation>
    </message>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию и выйти.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>Работать в папке &lt;папка&gt;: net.cfg и login.psw читаются оттуда.</source>
        <translation>Work in the folder &lt;folder&gt;: net.cfg and login.psw are read from there.</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>лишний аргумент &quot;%1&quot;.</source>
        <translation>unexpected argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--dir задан больше одного раза.</source>
        <translation>--dir given more than once.</translation>
    </message>
    <message>
        <source>--dir и --user-folder нельзя задать вместе.</source>
        <translation>--dir and --user-folder cannot be given together.</translation>
    </message>
    <message>
        <source>--dir без имени папки.</source>
        <translation>--dir without a folder name.</translation>
    </message>
    <message>
        <source>папка &quot;%1&quot; не найдена.</source>
        <translation>folder &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не папка.</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>нет доступа к папке &quot;%1&quot;.</source>
        <translation>no access to the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Язык интерфейса: ru (русский) или en (английский). Без параметра — язык рабочего стола.</source>
        <translation>Interface language: ru (Russian) or en (English). Without it, the desktop&apos;s language.</translation>
    </message>
    <message>
        <source>язык</source>
        <translation>language</translation>
    </message>
    <message>
        <source>--lang: нет языка &quot;%1&quot; (есть ru и en).</source>
        <translation>--lang: no language &quot;%1&quot; (there are ru and en).</translation>
    </message>
    <message>
        <source>Увеличить всё на экране в &lt;коэффициент&gt; раз (от 1 до 3, например 1.5 для проектора).</source>
        <translation>Enlarge everything on the screen &lt;factor&gt; times (from 1 to 3, for example 1.5 for a projector).</translation>
    </message>
    <message>
        <source>коэффициент</source>
        <translation>factor</translation>
    </message>
    <message>
        <source>--scale ждёт число от 1 до 3, а не &quot;%1&quot;.</source>
        <translation>--scale expects a number from 1 to 3, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>--new-key задан больше одного раза.</source>
        <translation>--new-key given more than once.</translation>
    </message>
    <message>
        <source>--new-key без имени файла.</source>
        <translation>--new-key without a file name.</translation>
    </message>
    <message>
        <source>--new-key и --user-folder нельзя задать вместе.</source>
        <translation>--new-key and --user-folder cannot be given together.</translation>
    </message>
    <message>
        <source>Создать ключ учителя для подписанных уроков в файле &lt;файл&gt; (SignKey в net.cfg), напечатать его открытый ключ (TrustKey учеников) и отпечаток и выйти. Файл, который уже есть, не заменяется.</source>
        <translation>Create a teacher&apos;s key for signed lessons in the file &lt;file&gt; (SignKey in net.cfg), print its public key (the students&apos; TrustKey) and its fingerprint, and exit. A file that is already there is not replaced.</translation>
    </message>
    <message>
        <source>С --new-key: заменить ключ в файле, который уже есть (ученикам нужен новый TrustKey).</source>
        <translation>With --new-key: replace the key in a file that is already there (the students need a new TrustKey).</translation>
    </message>
    <message>
        <source>--force задаётся только вместе с --new-key.</source>
        <translation>--force is given only together with --new-key.</translation>
    </message>
    <message>
        <source>Отпечаток (прочтите классу): %1</source>
        <translation>Fingerprint (read it out to the class): %1</translation>
    </message>
    <message>
        <source>Работать в папке %1; при первом запуске она создаётся с net.cfg для одной машины и ПРОЧТИ.txt. Так программа запускается из меню.</source>
        <translation>Work in the folder %1; on the first start it is created with a net.cfg for one machine and README.txt. This is how the desktop menu starts the program.</translation>
    </message>
    <message>
        <source>Справка: %1 --help</source>
        <translation>See %1 --help</translation>
    </message>
</context>
<context>
    <name>FileIo</name>
    <message>
        <source>Это символическая ссылка: программа открывает только сам файл</source>
        <translation>This is a symbolic link: the program opens only the file itself</translation>
    </message>
    <message>
        <source>Это не обычный файл, а канал или устройство</source>
        <translation>This is not a regular file but a pipe or a device</translation>
    </message>
    <message>
        <source>Файл больше 64 МБ</source>
        <translation>The file is larger than 64 MB</translation>
    </message>
</context>
<context>
    <name>GroupNotice</name>
    <message>
        <source>Групповой адрес: урок для всего класса</source>
        <translation>Group address: a lesson for the whole class</translation>
    </message>
    <message>
        <source>
Порты различаются: класс не услышит друг друга</source>
        <translation>
The ports differ: the class will not hear one another</translation>
    </message>
</context>
<context>
    <name>LessonKey</name>
    <message>
        <source>Не удалось запустить библиотеку libsodium.</source>
        <translation>The libsodium library could not be started.</translation>
    </message>
    <message>
        <source>Файл ключа &quot;%1&quot; должен содержать одну строку из 64 шестнадцатеричных цифр.</source>
        <translation>The key file &quot;%1&quot; must hold one line of 64 hexadecimal digits.</translation>
    </message>
    <message>
        <source>В net.cfg ключ TrustKey должен быть 64 шестнадцатеричными цифрами (несколько - через запятую), а не &quot;%1&quot;.</source>
        <translation>In net.cfg the key TrustKey must be 64 hexadecimal digits (several separated by commas), not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Файл ключа &quot;%1&quot; уже есть: новый ключ не записан. Ученики доверяют ключу из этого файла; чтобы всё же заменить его, добавьте --force.</source>
        <translation>The key file &quot;%1&quot; is already there: no new key was written. The students trust the key in this file; to replace it all the same, add --force.</translation>
    </message>
    <message>
        <source>Права %1 у файла ключа &quot;%2&quot; слишком открыты: его могут прочесть или изменить не только вы, и ключ не используется. Исправьте права командой
chmod 600 %3</source>
        <translation>Permissions %1 of the key file &quot;%2&quot; are too open: others than you may read or change it, so the key is not used. Mend them with the command
chmod 600 %3</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; с номерами подписанных датаграмм повреждён (строка &quot;%2&quot;); удалите его, чтобы начать счёт заново.</source>
        <translation>The file &quot;%1&quot; of signed datagrams&apos; sequence numbers is damaged (line &quot;%2&quot;); delete it to start counting afresh.</translation>
    </message>
</context>
<context>
    <name>LessonLayout</name>
    <message>
        <source>Не хватило места, лежат поверх других: %1</source>
        <translation>No room left; lying over the others: %1</translation>
    </message>
</context>
<context>
    <name>LogCipher</name>
    <message>
        <source>Откройте «Лог скремблер-выход»: из него берутся шифрованные байты</source>
        <translation>Open “Scrambler output log”: the encrypted bytes are taken from it</translation>
    </message>
    <message>
        <source>В «Лог скремблер-выход» пока нет ни одного байта</source>
        <translation>“Scrambler output log” holds no bytes yet</translation>
    </message>
    <message>
        <source>Откройте «Лог-Гибрида»: из него берутся шифртексты чата</source>
        <translation>Open “Hybrid log”: the chat&apos;s ciphertexts are taken from it</translation>
    </message>
    <message>
        <source>В логе гибрида пока нет ни одного сообщения</source>
        <translation>The hybrid log holds no messages yet</translation>
    </message>
    <message>
        <source>Эта копия ещё не приняла ни одного байта: биты приходят от скремблера на другом конце</source>
        <translation>This copy has not received a single byte yet: the bits come from the scrambler at the other end</translation>
    </message>
</context>
<context>
    <name>Multicast</name>
    <message>
        <source>Interface в net.cfg: у этой машины нет интерфейса или адреса «%1».</source>
        <translation>Interface in net.cfg: this machine has no interface or address “%1”.</translation>
    </message>
    <message>
        <source>Нет маршрута для группы %1: укажите Interface= в net.cfg (например Interface=%2)</source>
        <translation>No route for the group %1: give Interface= in net.cfg (for example Interface=%2)</translation>
    </message>
</context>
<context>
    <name>NetConfig</name>
    <message>
        <source>В net.cfg ключ %1 не целое число.</source>
        <translation>In net.cfg the key %1 is not a whole number.</translation>
    </message>
    <message>
        <source>В net.cfg нет ключа %1.</source>
        <translation>net.cfg has no key %1.</translation>
    </message>
    <message>
        <source>В net.cfg ключ MulticastTTL должен быть от 0 до 255, а не %1.</source>
        <translation>In net.cfg the key MulticastTTL must be from 0 to 255, not %1.</translation>
    </message>
    <message>
        <source>В net.cfg ключ %1 должен быть от 0 до 65535, а не %2.</source>
        <translation>In net.cfg the key %1 must be from 0 to 65535, not %2.</translation>
    </message>
</context>
<context>
    <name>PasswdInput</name>
    <message>
        <source>в пароле не может быть байта 0</source>
        <translation>the password may not contain a byte 0</translation>
    </message>
    <message>
        <source>в пароле не может быть перевода строки</source>
        <translation>the password may not contain a line break</translation>
    </message>
    <message>
        <source>в пароле есть символы, которых нет в Windows-1251</source>
        <translation>the password holds characters that Windows-1251 lacks</translation>
    </message>
    <message>
        <source>пароль пуст</source>
        <translation>the password is empty</translation>
    </message>
    <message>
        <source>имя пользователя пусто</source>
        <translation>the user name is empty</translation>
    </message>
    <message>
        <source>в имени есть символы, которых нет в Windows-1251</source>
        <translation>the name holds characters that Windows-1251 lacks</translation>
    </message>
    <message>
        <source>в имени не может быть &quot;=&quot; и перевода строки</source>
        <translation>a name may not contain &quot;=&quot; or a line break</translation>
    </message>
</context>
<context>
    <name>Practicum</name>
    <message>
        <source>Шаг регистра</source>
        <translation>Register step</translation>
    </message>
    <message>
        <source>Байт вручную</source>
        <translation>A byte by hand</translation>
    </message>
    <message>
        <source>Найди начальное значение</source>
        <translation>Find the start value</translation>
    </message>
    <message>
        <source>Прочитай чат</source>
        <translation>Read the chat</translation>
    </message>
    <message>
        <source>Найди потерю</source>
        <translation>Find the loss</translation>
    </message>
    <message>
        <source>решено</source>
        <translation>solved</translation>
    </message>
    <message numerus="yes">
        <source>неверно %n раз</source>
        <translation>
            <numerusform>wrong once</numerusform>
            <numerusform>wrong %n times</numerusform>
        </translation>
    </message>
    <message>
        <source>не начато</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>Ячейки регистра скремблера (от 7 до 0) и входной бит показаны ниже. Найдите выходной бит и следующее значение регистра: 8 двоичных цифр, начиная с ячейки 7.</source>
        <translation>The cells of the scrambler&apos;s register (from 7 to 0) and the input bit are shown below. Find the output bit and the next value of the register: 8 binary digits, starting with cell 7.</translation>
    </message>
    <message>
        <source>Начальное значение регистра %1. Принят шифробайт %2 (шестнадцатеричный). Какой символ был отправлен?</source>
        <translation>The register&apos;s start value is %1. The cipher byte %2 (hexadecimal) was received. Which character was sent?</translation>
    </message>
    <message>
        <source>Начальное значение регистра %1, символ «%2» (код %3). Зашифруйте его скремблером вручную и введите шифробайт в шестнадцатеричном виде.</source>
        <translation>The register&apos;s start value is %1, the character is “%2” (code %3). Encrypt it as the scrambler does, by hand, and enter the cipher byte in hexadecimal.</translation>
    </message>
    <message numerus="yes">
        <source>Учитель отправит скремблером предложение из %n символов с секретным начальным значением. Держите практикум открытым, пока оно идёт, и найдите начальное значение (0–255).</source>
        <translation>
            <numerusform>The teacher will send a sentence of one character through the scrambler with a secret start value. Keep the practicum open while it arrives, and find the start value (0–255).</numerusform>
            <numerusform>The teacher will send a sentence of %n characters through the scrambler with a secret start value. Keep the practicum open while it arrives, and find the start value (0–255).</numerusform>
        </translation>
    </message>
    <message>
        <source>Учитель отправит строку в «Гибрид». Введите её открытый текст (регистр букв и пробелы по краям не важны).</source>
        <translation>The teacher will send a line to “Hybrid”. Enter its plaintext (letter case and spaces at the ends do not matter).</translation>
    </message>
    <message>
        <source>Скремблер этой копии должен отправлять самой себе, дескремблер открыт. Нажмите «Начать»: канал потеряет один бит следующего байта. Затем наберите в скремблере символ «%1». Какой по счёту бит байта потерян (0–7, от первого отправленного)?</source>
        <translation>The scrambler of this copy must send to this copy itself, with the descrambler open. Press “Start”: the channel will lose one bit of the next byte. Then type the character “%1” in the scrambler. Which bit of the byte was lost (0–7, counting from the first one sent)?</translation>
    </message>
    <message>
        <source>Бит обратной связи — сумма по модулю 2 ячеек 6 и 5.</source>
        <translation>The feedback bit is the sum modulo 2 of cells 6 and 5.</translation>
    </message>
    <message>
        <source>Бит обратной связи здесь %1. Выходной бит — входной XOR бит обратной связи; регистр сдвигается влево, бит обратной связи входит в ячейку 0.</source>
        <translation>The feedback bit here is %1. The output bit is the input bit XOR the feedback bit; the register shifts left, and the feedback bit enters cell 0.</translation>
    </message>
    <message>
        <source>Биты шифруются по одному, начиная с младшего; после каждого регистр сдвигается.</source>
        <translation>The bits are encrypted one at a time, starting with the lowest; after each one the register shifts.</translation>
    </message>
    <message>
        <source>Первый бит обратной связи равен %1.</source>
        <translation>The first feedback bit is %1.</translation>
    </message>
    <message>
        <source>Окно «Криптоанализ» переберёт все 256 значений по принятым байтам.</source>
        <translation>The “Cryptanalysis” window tries all 256 values on the bytes received.</translation>
    </message>
    <message>
        <source>Верное значение даёт осмысленный текст с самого первого символа.</source>
        <translation>The right value gives meaningful text from the very first character.</translation>
    </message>
    <message>
        <source>Окно «Криптоанализ», вкладка гибрида: подстановка по частотам букв.</source>
        <translation>The “Cryptanalysis” window, tab “Hybrid”: substitution by letter frequencies.</translation>
    </message>
    <message>
        <source>Шифр гибрида переворачивает строку: первый шифробайт — последняя буква.</source>
        <translation>The hybrid&apos;s cipher reverses the line: the first cipher byte is the last letter.</translation>
    </message>
    <message>
        <source>Сравните отправленные и принятые биты на ленте окна «Канал».</source>
        <translation>Compare the sent and the received bits on the tape of the “Channel” window.</translation>
    </message>
    <message>
        <source>Потеря сдвигает все следующие биты: ищите первое расхождение.</source>
        <translation>A loss shifts all the following bits: look for the first difference.</translation>
    </message>
    <message>
        <source>Верно!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Неверно.</source>
        <translation>Wrong.</translation>
    </message>
    <message>
        <source>Ответ не в том виде, в каком его просит задача.</source>
        <translation>The answer is not in the form the task asks for.</translation>
    </message>
    <message>
        <source>Такой строки этот компьютер не получал.</source>
        <translation>This computer has not received such a line.</translation>
    </message>
    <message>
        <source>Принятый текст не совпадает с заданием: значение неверно или часть битов не дошла.</source>
        <translation>The received text does not match the task: the value is wrong or some bits did not arrive.</translation>
    </message>
    <message>
        <source>это не файл практикума</source>
        <translation>this is not a practicum file</translation>
    </message>
    <message>
        <source>версия файла новее, чем знает эта программа</source>
        <translation>the file&apos;s version is newer than this program knows</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not in UTF-8</translation>
    </message>
    <message>
        <source>строка не вида имя=значение</source>
        <translation>the line is not of the form name=value</translation>
    </message>
    <message>
        <source>неизвестный раздел %1</source>
        <translation>unknown section %1</translation>
    </message>
    <message>
        <source>неизвестный ключ %1</source>
        <translation>unknown key %1</translation>
    </message>
    <message>
        <source>ключ %1 повторяется</source>
        <translation>the key %1 is repeated</translation>
    </message>
    <message>
        <source>неверное значение ключа %1</source>
        <translation>bad value of the key %1</translation>
    </message>
    <message>
        <source>нет ключа %1</source>
        <translation>no key %1</translation>
    </message>
    <message>
        <source>задач больше %1</source>
        <translation>more than %1 tasks</translation>
    </message>
    <message>
        <source>нет ни одной задачи</source>
        <translation>no tasks at all</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Практикум без названия</source>
        <translation>Untitled practicum</translation>
    </message>
    <message>
        <source>Вых&amp;одной бит</source>
        <translation>Output &amp;bit</translation>
    </message>
    <message>
        <source>Следу&amp;ющий регистр</source>
        <translation>Next re&amp;gister</translation>
    </message>
    <message>
        <source>Шифр&amp;обайт</source>
        <translation>Cipher &amp;byte</translation>
    </message>
    <message>
        <source>Симв&amp;ол</source>
        <translation>Cha&amp;racter</translation>
    </message>
    <message>
        <source>Начальн&amp;ое значение</source>
        <translation>Start &amp;value</translation>
    </message>
    <message>
        <source>&amp;Открытый текст</source>
        <translation>Plainte&amp;xt</translation>
    </message>
    <message>
        <source>Н&amp;омер бита</source>
        <translation>&amp;Bit number</translation>
    </message>
    <message>
        <source>Регистр Фибоначчи из %1 ячеек выдал 2L = %2 битов, первый слева: %3. Найдите его многочлен связи C(x) (например x^5 + x^2 + 1) и начальное значение (число, бит i − 1 которого — ячейка i, как в окне «Регистр»).</source>
        <translation>A Fibonacci register of %1 cells gave out 2L = %2 bits, the first on the left: %3. Find its connection polynomial C(x) (such as x^5 + x^2 + 1) and its start value (a number whose bit i − 1 is cell i, as in the window “Register”).</translation>
    </message>
    <message>
        <source>Алгоритм Берлекэмпа — Мэсси (окно «Криптоанализ», вкладка «Сложность») находит C(x) по 2L битам.</source>
        <translation>The Berlekamp–Massey algorithm (the window “Cryptanalysis”, tab “Complexity”) finds C(x) from 2L bits.</translation>
    </message>
    <message>
        <source>Первые %1 битов выхода — ячейки %1, %2, …, 1 начального значения: выход берётся из последней ячейки.</source>
        <translation>The first %1 output bits are the cells %1, %2, …, 1 of the start value: the output is taken from the last cell.</translation>
    </message>
    <message>
        <source>Три регистра Фибоначчи (%1) объединены функцией z = %2. Вот %3 битов гаммы, первый слева: %4. Какой регистр выдаёт гамму — совпадает с ней заметно чаще половины, — и каково его начальное значение?</source>
        <translation>Three Fibonacci registers (%1) are combined by the function z = %2. Here are %3 keystream bits, the first on the left: %4. Which register gives the keystream away (agrees with it clearly more often than half the time), and what is its start value?</translation>
    </message>
    <message>
        <source>Один вход стоит в формуле отдельным слагаемым: с ним z совпадает в трёх случаях из четырёх.</source>
        <translation>One input stands alone as a term of the formula: z agrees with it three times in four.</translation>
    </message>
    <message>
        <source>Окно «Комбинатор»: регистры и функция — как в задании (АНФ), биты — на вкладку «Корреляционная атака».</source>
        <translation>The window “Combiner”: the registers and the function as in the task (ANF), the bits on the tab “Correlation attack”.</translation>
    </message>
    <message>
        <source>Найди отводы</source>
        <translation>Find the taps</translation>
    </message>
    <message>
        <source>Мн&amp;огочлен C(x)</source>
        <translation>Polynomial C(&amp;x)</translation>
    </message>
    <message>
        <source>Какой регистр выдаёт гамму</source>
        <translation>Which register gives the keystream away</translation>
    </message>
    <message>
        <source>Н&amp;омер регистра</source>
        <translation>Re&amp;gister number</translation>
    </message>
    <message>
        <source>Начал&amp;ьное значение</source>
        <translation>Start &amp;value</translation>
    </message>
    <message>
        <source>Начальное значение (&amp;целое)</source>
        <translation>Start &amp;value</translation>
    </message>
</context>
<context>
    <name>Screenshots</name>
    <message>
        <source>Привет</source>
        <translation>Hello</translation>
    </message>
    <message>
        <source>Привет! Как слышно?</source>
        <translation>Hello! Can you hear me?</translation>
    </message>
    <message>
        <source>Слышно хорошо</source>
        <translation>Loud and clear</translation>
    </message>
    <message>
        <source>Шифр перестановкой</source>
        <translation>A transposition cipher</translation>
    </message>
    <message>
        <source>битов</source>
        <translation>of bits</translation>
    </message>
    <message>
        <source>Встречаемся завтра в десять у входа в библиотеку</source>
        <translation>We meet tomorrow at ten at the library entrance</translation>
    </message>
    <message>
        <source>Контрольная работа по информатике будет в четверг на третьем уроке.</source>
        <translation>The computer science test will be on Thursday in the third lesson.</translation>
    </message>
    <message>
        <source>Повторите сложение по модулю два и сдвиговые регистры, задачи будут как на прошлом занятии.</source>
        <translation>Revise addition modulo two and shift registers, the problems will be like those of the last class.</translation>
    </message>
    <message>
        <source>Кто не успеет сдать работу, придёт после уроков в кабинет номер семь.</source>
        <translation>Whoever does not hand in the work in time comes to room number seven after school.</translation>
    </message>
    <message>
        <source>Встр</source>
        <translation>We m</translation>
    </message>
    <message>
        <source>за</source>
        <translation>rr</translation>
    </message>
    <message>
        <source>Дима</source>
        <translation>Dan</translation>
    </message>
    <message>
        <source>Урок 7: скремблер</source>
        <translation>Lesson 7: the scrambler</translation>
    </message>
    <message>
        <source>Встречаемся в десять</source>
        <translation>We meet at ten</translation>
    </message>
    <message>
        <source>Задача решена</source>
        <translation>Task solved</translation>
    </message>
    <message>
        <source>Аня</source>
        <translation>Ann</translation>
    </message>
    <message>
        <source>Борис</source>
        <translation>Bob</translation>
    </message>
    <message>
        <source>Вера</source>
        <translation>Carol</translation>
    </message>
</context>
<context>
    <name>StreamlabPasswd</name>
    <message>
        <source>пароль не введён</source>
        <translation>no password given</translation>
    </message>
    <message>
        <source>Пароль: </source>
        <translation>Password: </translation>
    </message>
    <message>
        <source>Повторите пароль: </source>
        <translation>Repeat the password: </translation>
    </message>
    <message>
        <source>пароли не совпадают</source>
        <translation>the passwords do not match</translation>
    </message>
    <message>
        <source>на стандартном вводе нет пароля</source>
        <translation>no password on standard input</translation>
    </message>
    <message>
        <source>Пароль заменён: %1</source>
        <translation>Password replaced for %1</translation>
    </message>
    <message>
        <source>Пользователь добавлен: %1</source>
        <translation>User added: %1</translation>
    </message>
    <message>
        <source>Добавляет ИМЯ в ФАЙЛ или задаёт там ИМЕНИ новый пароль, храня только хеш с солью.
Остальные строки файла сохраняются; недостающий файл создаётся, доступный только владельцу.
В терминале пароль спрашивается дважды без эха, иначе читается одной строкой
со стандартного ввода.</source>
        <translation>Adds NAME to FILE or gives NAME a new password there, storing only a salted hash.
Every other line of the file is kept; a missing file is created, readable by its owner only.
The password is asked for twice without echo on a terminal, else read as one line from
standard input.</translation>
    </message>
    <message>
        <source>Читать пароль одной строкой со стандартного ввода, и в терминале тоже.</source>
        <translation>Read the password as one line from standard input, also on a terminal.</translation>
    </message>
    <message>
        <source>Язык сообщений: ru (русский) или en (английский). Без параметра — язык рабочего стола.</source>
        <translation>Language of the messages: ru (Russian) or en (English). Without it, the desktop&apos;s language.</translation>
    </message>
    <message>
        <source>язык</source>
        <translation>language</translation>
    </message>
    <message>
        <source>ИМЯ</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Имя пользователя.</source>
        <translation>The user&apos;s name.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Список пользователей (по умолчанию ./login.psw).</source>
        <translation>The user list (default ./login.psw).</translation>
    </message>
    <message>
        <source>[ФАЙЛ]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>нужны ИМЯ и не больше одного ФАЙЛА</source>
        <translation>expected NAME and at most one FILE</translation>
    </message>
    <message>
        <source>--lang: нет языка &quot;%1&quot; (есть ru и en).</source>
        <translation>--lang: no language &quot;%1&quot; (there are ru and en).</translation>
    </message>
</context>
<context>
    <name>TAutoHideStrip</name>
    <message>
        <source>Закрепить</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>Отстыковать</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Свёрнутые логи</source>
        <translation>Folded logs</translation>
    </message>
</context>
<context>
    <name>TBitTapeView</name>
    <message>
        <source>Лента битов</source>
        <translation>Bit tape</translation>
    </message>
    <message>
        <source>Отправлено: %1; принято: %2</source>
        <translation>Sent: %1; received: %2</translation>
    </message>
</context>
<context>
    <name>TByteHistogram</name>
    <message>
        <source>Нет шифртекста</source>
        <translation>No ciphertext</translation>
    </message>
    <message>
        <source>Синие: шифрбайты по частоте; серые: ожидаемые частоты русского текста</source>
        <translation>Blue: cipher bytes by frequency; grey: the expected frequencies of Russian text</translation>
    </message>
    <message>
        <source>Синие: шифрбайты по частоте; серые: ожидаемые частоты английского текста</source>
        <translation>Blue: cipher bytes by frequency; grey: the expected frequencies of English text</translation>
    </message>
</context>
<context>
    <name>TCaptureLoad</name>
    <message>
        <source>Запись «%1» не прочитана: не хватило памяти</source>
        <translation>The recording “%1” could not be read: not enough memory</translation>
    </message>
</context>
<context>
    <name>TChatAttackTab</name>
    <message>
        <source>Шифртекст чата
(сообщение в строке)</source>
        <translation>Chat ciphertext
(a message a line)</translation>
    </message>
    <message>
        <source>Из лога</source>
        <translation>From the log</translation>
    </message>
    <message>
        <source>Шифртексты «Отправленно:» и «Поступило:» из открытого «Лог гибрид»</source>
        <translation>The “Sent:” and “Received:” ciphertexts of the open “Hybrid log”</translation>
    </message>
    <message>
        <source>Щёлкните столбец шифрбайта и нажмите букву, чтобы исправить пару; буква, стоявшая у другого байта, переходит к нему.</source>
        <translation>Click a cipher byte&apos;s bar and press a letter to correct the pair; the letter that stood at another byte moves over to it.</translation>
    </message>
    <message>
        <source>Прочитано</source>
        <translation>Read so far</translation>
    </message>
    <message>
        <source>Показать ответ</source>
        <translation>Show the answer</translation>
    </message>
    <message>
        <source>Это настоящая таблица программы. Ключа у этого шифра нет: таблица зашита в программу и одинакова в каждой её копии, поэтому любой, у кого есть копия программы, читает каждое сообщение.</source>
        <translation>This is the program&apos;s real table. This substitution cipher has no key: the table is built into the program and is the same in every copy, so anyone who has a copy of the program reads every message.</translation>
    </message>
    <message>
        <source>Модель: русский текст</source>
        <translation>Model: Russian text</translation>
    </message>
    <message>
        <source>Модель: английский текст</source>
        <translation>Model: English text</translation>
    </message>
    <message>
        <source>Таблица замен</source>
        <translation>Substitution table</translation>
    </message>
    <message>
        <source>Шифртекст чата (сообщение в строке)</source>
        <translation>Chat cipher text (one message per line)</translation>
    </message>
</context>
<context>
    <name>TClassWindowClient</name>
    <message>
        <source>Ученики</source>
        <translation>Students</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>Clea&amp;r</translation>
    </message>
    <message>
        <source>Сохранить CS&amp;V…</source>
        <translation>Save CS&amp;V…</translation>
    </message>
    <message>
        <source>&amp;Загрузить список класса…</source>
        <translation>Load the &amp;class list…</translation>
    </message>
    <message>
        <source>&amp;Разделитель:</source>
        <translation>Se&amp;parator:</translation>
    </message>
    <message>
        <source>Разделитель</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>запятая</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>точка с запятой</source>
        <translation>semicolon</translation>
    </message>
    <message>
        <source>Сохранить для &amp;журнала…</source>
        <translation>Save for the &amp;gradebook…</translation>
    </message>
    <message>
        <source>&amp;Новый ключ верен</source>
        <translation>&amp;New key is right</translation>
    </message>
    <message>
        <source>Принять ключ выбранной строки как ключ этого имени (ученик сменил компьютер или копию)</source>
        <translation>Take the selected row&apos;s key as this name&apos;s key (the student changed computer or copy)</translation>
    </message>
</context>
<context>
    <name>TCombinerContent</name>
    <message>
        <source>&amp;Генератор</source>
        <translation>&amp;Generator</translation>
    </message>
    <message>
        <source>&amp;Регистров</source>
        <translation>&amp;Registers</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>For&amp;m</translation>
    </message>
    <message>
        <source>Фибоначчи</source>
        <translation>Fibonacci</translation>
    </message>
    <message>
        <source>Галуа</source>
        <translation>Galois</translation>
    </message>
    <message>
        <source>Геффе: x1x2 + x1x3 + x3</source>
        <translation>Geffe: x1x2 + x1x3 + x3</translation>
    </message>
    <message>
        <source>Таблица истинности</source>
        <translation>Truth table</translation>
    </message>
    <message>
        <source>Алгебраическая нормальная форма</source>
        <translation>Algebraic normal form</translation>
    </message>
    <message>
        <source>Фильтр на ячейках регистра 1</source>
        <translation>Filter on the cells of register 1</translation>
    </message>
    <message>
        <source>Формула</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>АНФ: x1x2 + x3; таблица: 2^k цифр, строка r — входы с xj = биту j − 1 числа r</source>
        <translation>ANF: x1x2 + x3; table: 2^k digits, row r for the inputs with xj = bit j − 1 of r</translation>
    </message>
    <message>
        <source>Ячейки фильтра</source>
        <translation>Filter cells</translation>
    </message>
    <message>
        <source>Номера ячеек регистра 1 — входы x1, x2, … фильтра, через запятую</source>
        <translation>The cells of register 1 that are the filter&apos;s inputs x1, x2, …, separated by commas</translation>
    </message>
    <message>
        <source>Многочлен C(x)</source>
        <translation>Polynomial C(x)</translation>
    </message>
    <message>
        <source>Начальное значение</source>
        <translation>Start value</translation>
    </message>
    <message>
        <source>Ячеек</source>
        <translation>Cells</translation>
    </message>
    <message>
        <source>Многочлен</source>
        <translation>Polynomial</translation>
    </message>
    <message>
        <source>&amp;Пуск</source>
        <translation>Ru&amp;n</translation>
    </message>
    <message>
        <source>&amp;Заново</source>
        <translation>Rese&amp;t</translation>
    </message>
    <message>
        <source>Регистры — с начальных значений таблицы, счёт совпадений — с нуля</source>
        <translation>The registers from the table&apos;s start values, the agreements counted from zero</translation>
    </message>
    <message>
        <source>Гамма — алгоритму Берлекэмпа — Мэсси окна «Криптоанализ»</source>
        <translation>The keystream to Berlekamp–Massey in the «Cryptanalysis» window</translation>
    </message>
    <message>
        <source>На &amp;атаку</source>
        <translation>To the &amp;attack</translation>
    </message>
    <message>
        <source>Гамма — на вкладку «Корреляционная атака»</source>
        <translation>The keystream to the «Correlation attack» tab</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Keystream</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Совпадений с гаммой</source>
        <translation>Agreements with the keystream</translation>
    </message>
    <message>
        <source>Доля</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>По функции</source>
        <translation>By the function</translation>
    </message>
    <message>
        <source>&amp;Корреляционная атака</source>
        <translation>Correlation attac&amp;k</translation>
    </message>
    <message>
        <source>Ф&amp;ункция</source>
        <translation>Funct&amp;ion</translation>
    </message>
    <message>
        <source>В «Сло&amp;жность»</source>
        <translation>To «Comple&amp;xity»</translation>
    </message>
</context>
<context>
    <name>TComplexityProfile</name>
    <message>
        <source>Биты вкладки</source>
        <translation>The tab&apos;s bits</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Комбинатор</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>Случайная</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Профиль линейной сложности: L после n битов</source>
        <translation>Linear complexity profile: L after n bits</translation>
    </message>
    <message>
        <source>Сравнить со случайной</source>
        <translation>Compare with a random sequence</translation>
    </message>
    <message>
        <source>Профиль случайной последовательности той же длины: он держится у n/2</source>
        <translation>The profile of a random sequence of the same length: it stays close to n/2</translation>
    </message>
    <message>
        <source>n, битов</source>
        <translation>n, bits</translation>
    </message>
    <message>
        <source>Lₙ</source>
        <translation>Lₙ</translation>
    </message>
    <message>
        <source>n/2</source>
        <translation>n/2</translation>
    </message>
    <message>
        <source>Окно «Криптоанализ» не открывается: откройте его и повторите</source>
        <translation>The «Cryptanalysis» window does not open: open it and try again</translation>
    </message>
</context>
<context>
    <name>TComplexityTab</name>
    <message>
        <source>Биты гаммы</source>
        <translation>Keystream bits</translation>
    </message>
    <message>
        <source>0 и 1, например 10000100 01010110; или «Из вкладки «Скремблер»»</source>
        <translation>0 and 1, for example 10000100 01010110; or “From the Scrambler tab”</translation>
    </message>
    <message>
        <source>Из вкладки «Скремблер»</source>
        <translation>From the Scrambler tab</translation>
    </message>
    <message>
        <source>Шифр xor известный открытый текст той вкладки, с его смещения</source>
        <translation>Cipher xor the known plaintext of that tab, from its offset</translation>
    </message>
    <message>
        <source>Первый бит в шифртексте</source>
        <translation>First bit in the ciphertext</translation>
    </message>
    <message>
        <source>Найти регистр</source>
        <translation>Find the register</translation>
    </message>
    <message>
        <source>Бит</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Расхождение</source>
        <translation>Discrepancy</translation>
    </message>
    <message>
        <source>Шаги алгоритма</source>
        <translation>Steps of the algorithm</translation>
    </message>
    <message>
        <source>Продолжить гамму</source>
        <translation>Continue the keystream</translation>
    </message>
    <message>
        <source>Гамма из найденного регистра для всего шифртекста вкладки «Скремблер»</source>
        <translation>The keystream of the register found, over the whole ciphertext of the Scrambler tab</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Keystream</translation>
    </message>
    <message>
        <source>Расшифровка</source>
        <translation>Decryption</translation>
    </message>
    <message>
        <source>Линейный регистр сам по себе не шифр. Алгоритм Берлекэмпа — Мэсси, не зная схемы, находит по 2L битам гаммы кратчайший регистр сдвига с линейной обратной связью, который её даёт. У скремблера этой программы L = 7: хватает 14 битов — меньше двух известных символов, — и вся гамма, а с ней весь текст, следуют. Стойкий поточный шифр должен иметь огромную линейную сложность.</source>
        <translation>A linear register alone is no cipher. Without knowing the circuit, the Berlekamp–Massey algorithm finds from 2L keystream bits the shortest linear feedback shift register that produces them. The scrambler of this program has L = 7: 14 bits are enough — fewer than two known characters — and the whole keystream, and with it the whole text, follow. A strong stream cipher must have an enormous linear complexity.</translation>
    </message>
    <message>
        <source>На вкладке «Скремблер» нет известного открытого текста: каждый его символ даёт 8 битов гаммы</source>
        <translation>The Scrambler tab has no known plaintext: each of its characters gives 8 keystream bits</translation>
    </message>
    <message>
        <source>Известный текст вкладки «Скремблер» выходит за конец шифртекста</source>
        <translation>The known text of the Scrambler tab runs past the end of the ciphertext</translation>
    </message>
    <message>
        <source>«%1» (знак %2) — не бит: биты гаммы пишутся цифрами 0 и 1</source>
        <translation>“%1” (character %2) is not a bit: keystream bits are written with the digits 0 and 1</translation>
    </message>
    <message>
        <source>Нет битов гаммы: впишите их или нажмите «Из вкладки «Скремблер»»</source>
        <translation>No keystream bits: type them in or press “From the Scrambler tab”</translation>
    </message>
    <message>
        <source>Линейная сложность L = %1, C(x) = %2.</source>
        <translation>Linear complexity L = %1, C(x) = %2.</translation>
    </message>
    <message numerus="yes">
        <source>Битов %1, а регистр длины L однозначно определяют 2L = %2: нужно ещё %n.</source>
        <translation>
            <numerusform>%1 bits, but a register of length L is fixed only by 2L = %2: one more is needed.</numerusform>
            <numerusform>%1 bits, but a register of length L is fixed only by 2L = %2: %n more are needed.</numerusform>
        </translation>
    </message>
    <message>
        <source>Битов %1, не меньше 2L = %2: это кратчайший регистр, который их даёт, и другого такой же длины нет.</source>
        <translation>%1 bits, no fewer than 2L = %2: this is the shortest register that produces them, and there is no other of the same length.</translation>
    </message>
    <message numerus="yes">
        <source>Регистр скремблера этой программы (L = 7) находят 14 битов: нужно ещё %n.</source>
        <translation>
            <numerusform>The register of this program&apos;s scrambler (L = 7) is found from 14 bits: one more is needed.</numerusform>
            <numerusform>The register of this program&apos;s scrambler (L = 7) is found from 14 bits: %n more are needed.</numerusform>
        </translation>
    </message>
    <message>
        <source>Таблица показывает первые %1 шагов из %2.</source>
        <translation>The table shows the first %1 steps of %2.</translation>
    </message>
    <message>
        <source>Первый бит %1 лежит за концом шифртекста (%2 битов)</source>
        <translation>First bit %1 lies past the end of the ciphertext (%2 bits)</translation>
    </message>
    <message>
        <source>Гамма продолжена с бита %1 до бита %2: расшифрованы символы %3–%4 из %5. Из %6 известных битов регистр повторяет %7.</source>
        <translation>Keystream continued from bit %1 to bit %2: characters %3–%4 of %5 decrypted. Of the %6 known bits the register reproduces %7.</translation>
    </message>
    <message>
        <source>Назад регистр не идёт: его последний коэффициент cL равен 0, и биты до известных не следуют.</source>
        <translation>The register does not run backwards: its last coefficient cL is 0, and the bits before the known ones do not follow.</translation>
    </message>
    <message>
        <source>Принятые этой копией биты как шифртекст вкладки «Скремблер», гамма из её известного текста</source>
        <translation>The bits this copy received as the cipher text of the “Scrambler” tab, the keystream from its known text</translation>
    </message>
    <message>
        <source>Из принятого</source>
        <translation>From received</translation>
    </message>
    <message>
        <source>Принятый шифртекст стоит теперь на вкладке «Скремблер». Впишите там известный открытый текст и его смещение: каждый его символ даёт 8 битов гаммы.</source>
        <translation>The received cipher text is now on the “Scrambler” tab. Enter the known plain text and its offset there: each of its characters gives 8 keystream bits.</translation>
    </message>
</context>
<context>
    <name>TCorrelationContent</name>
    <message>
        <source>Битов N</source>
        <translation>Bits N</translation>
    </message>
    <message>
        <source>&amp;Из генератора</source>
        <translation>From the generat&amp;or</translation>
    </message>
    <message>
        <source>N битов гаммы регистров вкладки «Генератор» с их начальных значений</source>
        <translation>N keystream bits of the «Generator» tab&apos;s registers from their start values</translation>
    </message>
    <message>
        <source>Биты открытого лога «Лог скремблер-выход», как они шли по сети</source>
        <translation>The bits of the open «Scrambler output log» as they went over the network</translation>
    </message>
    <message>
        <source>Биты гаммы</source>
        <translation>Keystream bits</translation>
    </message>
    <message>
        <source>0 и 1; пробелы и переводы строк не в счёт</source>
        <translation>0 and 1; blanks and line breaks do not count</translation>
    </message>
    <message>
        <source>&amp;Начать атаку</source>
        <translation>&amp;Begin the attack</translation>
    </message>
    <message>
        <source>О&amp;тмена</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>По функции</source>
        <translation>By the function</translation>
    </message>
    <message>
        <source>Как найден</source>
        <translation>How it was found</translation>
    </message>
    <message>
        <source>Начальное значение</source>
        <translation>Start value</translation>
    </message>
    <message>
        <source>Совпадений из N</source>
        <translation>Agreements of N</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Совпадений</source>
        <translation>Agreements</translation>
    </message>
    <message>
        <source>Попыток на точку</source>
        <translation>Runs per point</translation>
    </message>
    <message>
        <source>N до</source>
        <translation>N up to</translation>
    </message>
    <message>
        <source>&amp;Доля успехов</source>
        <translation>S&amp;uccess rate</translation>
    </message>
    <message>
        <source>Атака много раз со случайных начальных значений при десяти N до заданного</source>
        <translation>The attack many times from random start values at ten N up to the one given</translation>
    </message>
    <message>
        <source>Из л&amp;ога скремблера</source>
        <translation>From t&amp;he scrambler log</translation>
    </message>
</context>
<context>
    <name>TCorrelationTab</name>
    <message>
        <source>Ход атаки</source>
        <translation>Progress of the attack</translation>
    </message>
    <message>
        <source>Найденные начальные значения</source>
        <translation>Start values found</translation>
    </message>
    <message>
        <source>Лучшие кандидаты по совпадениям</source>
        <translation>Best candidates by agreement</translation>
    </message>
    <message>
        <source>Доля успехов атаки в зависимости от N</source>
        <translation>Success rate of the attack against N</translation>
    </message>
    <message>
        <source>«%1» (знак %2) — не бит: биты гаммы пишутся цифрами 0 и 1</source>
        <translation>«%1» (character %2) is not a bit: keystream bits are written with the digits 0 and 1</translation>
    </message>
    <message>
        <source>Нет битов гаммы: впишите их, возьмите из генератора или из лога</source>
        <translation>No keystream bits: type them or take them from the generator or the log</translation>
    </message>
    <message>
        <source>В логе не байт: «%1»</source>
        <translation>Not a byte in the log: «%1»</translation>
    </message>
    <message>
        <source>Перебор всего ключа: 2^%1 ≈ %2 проб. Атака: %3 = %4 проб — в %5 раз меньше.</source>
        <translation>Searching the whole key: 2^%1 ≈ %2 trials. The attack: %3 = %4 trials, %5 times fewer.</translation>
    </message>
    <message>
        <source>Атаке нужно %1 проб — больше, чем успеть на уроке: уменьшите регистры</source>
        <translation>The attack needs %1 trials, more than a lesson has time for: make the registers shorter</translation>
    </message>
    <message>
        <source>Для графика нужно %1 проб — больше, чем успеть на уроке: уменьшите регистры или число попыток</source>
        <translation>The plot needs %1 trials, more than a lesson has time for: make the registers shorter or the runs fewer</translation>
    </message>
    <message>
        <source>Идёт…</source>
        <translation>Running…</translation>
    </message>
    <message>
        <source>Атака отменена.</source>
        <translation>The attack was cancelled.</translation>
    </message>
    <message>
        <source>шаг 1: по совпадениям</source>
        <translation>step 1: by agreement</translation>
    </message>
    <message>
        <source>шаг 2: вместе с остальными</source>
        <translation>step 2: together with the rest</translation>
    </message>
    <message>
        <source>Найдены все начальные значения: регистры с них дают все %1 битов гаммы.</source>
        <translation>Every start value found: from them the registers give all %1 keystream bits.</translation>
    </message>
    <message>
        <source>Лучшие найденные начальные значения дают %1 битов из %2: битов мало или в гамме ошибки — возьмите больше битов.</source>
        <translation>The best start values found give %1 bits of %2: too few bits, or errors in the keystream; take more bits.</translation>
    </message>
    <message>
        <source>доля успехов</source>
        <translation>success rate</translation>
    </message>
    <message>
        <source>N, битов</source>
        <translation>N, bits</translation>
    </message>
    <message>
        <source>успехов</source>
        <translation>successes</translation>
    </message>
    <message>
        <source>График прерван: показаны готовые точки.</source>
        <translation>The plot was stopped: the points done are shown.</translation>
    </message>
    <message numerus="yes">
        <source>По %n попыткам на точку.</source>
        <translation>
            <numerusform>From %n run per point.</numerusform>
            <numerusform>From %n runs per point.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFlowTableModel</name>
    <message>
        <source>Откуда</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Куда</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Датаграмм</source>
        <translation>Datagrams</translation>
    </message>
    <message>
        <source>Биты</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>Чат</source>
        <translation>Chat</translation>
    </message>
</context>
<context>
    <name>TForm_LogOutPutDeScrembler</name>
    <message>
        <source>Выход потока данных(дешефрованного) из дескремблера</source>
        <translation>Data stream output (decrypted) from the descrambler</translation>
    </message>
</context>
<context>
    <name>TForm_LogOutPutScrembler</name>
    <message>
        <source>Выход потока данных(шифрованного) из скремблера</source>
        <translation>Data stream output (encrypted) from the scrambler</translation>
    </message>
</context>
<context>
    <name>TForm_LogimputScrembler</name>
    <message>
        <source>Ввод потока данных в скремблер</source>
        <translation>Data stream input to the scrambler</translation>
    </message>
</context>
<context>
    <name>TForm_channel</name>
    <message>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source> Сбой следующего бита </source>
        <translation> Fault on the next bit </translation>
    </message>
    <message>
        <source>Потерять следующий бит</source>
        <translation>Lose the next bit</translation>
    </message>
    <message>
        <source>Инвертировать следующий бит</source>
        <translation>Invert the next bit</translation>
    </message>
    <message>
        <source>Повторить следующий бит</source>
        <translation>Repeat the next bit</translation>
    </message>
    <message>
        <source> Случайные сбои </source>
        <translation> Random faults </translation>
    </message>
    <message>
        <source>Потери, %</source>
        <translation>Losses, %</translation>
    </message>
    <message>
        <source>Искажения, %</source>
        <translation>Inversions, %</translation>
    </message>
    <message>
        <source>Зерно</source>
        <translation>Seed</translation>
    </message>
    <message numerus="yes">
        <source> Лента: последние %n битов </source>
        <translation>
            <numerusform> Tape: the last bit </numerusform>
            <numerusform> Tape: the last %n bits </numerusform>
        </translation>
    </message>
    <message>
        <source>Отправлено</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>Принято</source>
        <translation>Received</translation>
    </message>
    <message>
        <source> Счётчики </source>
        <translation> Counters </translation>
    </message>
    <message>
        <source>Сбросить счётчики</source>
        <translation>Reset the counters</translation>
    </message>
    <message>
        <source>Новая сборка байта</source>
        <translation>Reassemble the byte</translation>
    </message>
    <message>
        <source>Отправлено: %1</source>
        <translation>Sent: %1</translation>
    </message>
    <message>
        <source>Потеряно: %1</source>
        <translation>Lost: %1</translation>
    </message>
    <message>
        <source>Инвертировано: %1</source>
        <translation>Inverted: %1</translation>
    </message>
    <message>
        <source>Повторено: %1</source>
        <translation>Repeated: %1</translation>
    </message>
    <message>
        <source>Ждут своего бита: %1</source>
        <translation>Waiting for their bit: %1</translation>
    </message>
    <message>
        <source> Вид скремблера </source>
        <translation> Kind of scrambler </translation>
    </message>
    <message>
        <source>аддитивный</source>
        <translation>additive</translation>
    </message>
    <message>
        <source>самосинхронизирующийся</source>
        <translation>self-synchronising</translation>
    </message>
    <message>
        <source>Скремблер:</source>
        <translation>Scrambler:</translation>
    </message>
    <message>
        <source>Скремблер</source>
        <translation>Scrambler</translation>
    </message>
    <message>
        <source>Действует на скремблер и дескремблер этой копии: обе стороны урока должны выбрать один и тот же вид.</source>
        <translation>Applies to the scrambler and the descrambler of this copy: both sides of the lesson must choose the same kind.</translation>
    </message>
    <message>
        <source>Самосинхронизирующийся: в регистр идут биты шифра. Инвертированный бит портит ровно три бита — свой и те, что через 6 и 7 мест; после потерянного или повторённого бита поток битов сам выправляется не более чем через 7 битов, а байты — после «Новая сборка байта», без новых начальных значений.</source>
        <translation>Self-synchronising: the cipher bits go into the register. An inverted bit spoils exactly three bits — its own and those 6 and 7 places later; after a lost or repeated bit the bit stream rights itself within 7 bits, and the bytes after “Reassemble the byte”, with no new start values.</translation>
    </message>
    <message>
        <source>Аддитивный: регистр не зависит от данных. Инвертированный бит портит только себя; после потерянного или повторённого бита неверно всё, пока на обеих сторонах не заданы заново начальные значения и не нажата «Новая сборка байта».</source>
        <translation>Additive: the register does not depend on the data. An inverted bit spoils only itself; after a lost or repeated bit everything is wrong until both sides set their start values again and “Reassemble the byte” is pressed.</translation>
    </message>
    <message>
        <source>Датаграмм отправлено: %1</source>
        <translation>Datagrams sent: %1</translation>
    </message>
    <message>
        <source>Потеряно в системе: %1</source>
        <translation>Lost in the system: %1</translation>
    </message>
</context>
<context>
    <name>TForm_chat</name>
    <message>
        <source>Гибрид</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Полученные сообщения</source>
        <translation>Received messages</translation>
    </message>
</context>
<context>
    <name>TForm_class</name>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Решено</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>Баллы</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Проверок</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Последний раз</source>
        <translation>Last time</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>конфликт: это имя пришло с другого адреса</source>
        <translation>conflict: this name came from another address</translation>
    </message>
    <message>
        <source>Учеников: %1, результатов: %2</source>
        <translation>Students: %1, results: %2</translation>
    </message>
    <message>
        <source>Сохранить таблицу класса</source>
        <translation>Save the class table</translation>
    </message>
    <message>
        <source>класс</source>
        <translation>class</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Класс: запись «%1»</source>
        <translation>Class: recording “%1”</translation>
    </message>
    <message>
        <source>принято не всё</source>
        <translation>not all received</translation>
    </message>
    <message>
        <source>не в списке</source>
        <translation>not on the list</translation>
    </message>
    <message>
        <source>отсутствует</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>отклонено: %1</source>
        <translation>refused: %1</translation>
    </message>
    <message numerus="yes">
        <source>Ещё %n имён без строки в таблице: %1</source>
        <translation>
            <numerusform>One more name has no row in the table: %1</numerusform>
            <numerusform>%n more names have no row in the table: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Не записаны в журнал (конфликт имени или нет в списке): %1</source>
        <translation>Not written to the gradebook (a name in conflict, or not on the list): %1</translation>
    </message>
    <message>
        <source>Файл «%1» не принят: %2.</source>
        <translation>The file “%1” was refused: %2.</translation>
    </message>
    <message>
        <source>он пуст</source>
        <translation>it is empty</translation>
    </message>
    <message>
        <source>нет столбца с именем пользователя, адресом почты или номером</source>
        <translation>there is no username, e-mail address or ID number column</translation>
    </message>
    <message>
        <source>Сохранить для журнала</source>
        <translation>Save for the gradebook</translation>
    </message>
    <message>
        <source>журнал</source>
        <translation>gradebook</translation>
    </message>
    <message>
        <source>Загрузить список класса</source>
        <translation>Load the class list</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV tables (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message numerus="yes">
        <source>Поток поддельных или чужих датаграмм: %n отклонено за 10 с, больше всего от %1.</source>
        <translation>
            <numerusform>A flood of forged or strange datagrams: %n refused in 10 s, most from %1.</numerusform>
            <numerusform>A flood of forged or strange datagrams: %n refused in 10 s, most from %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Ключ</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>конфликт: у этого имени другой ключ</source>
        <translation>conflict: this name has another key</translation>
    </message>
    <message>
        <source>конфликт: без подписи, а это имя приходило с ключом</source>
        <translation>conflict: unsigned, but this name came with a key</translation>
    </message>
    <message>
        <source>без подписи</source>
        <translation>unsigned</translation>
    </message>
    <message>
        <source>Выберите строку ученика с подписанным результатом: его ключ станет ключом этого имени.</source>
        <translation>Select a student&apos;s row with a signed result: its key becomes the key of this name.</translation>
    </message>
</context>
<context>
    <name>TForm_combiner</name>
    <message>
        <source>не многочлен регистра</source>
        <translation>not a register&apos;s polynomial</translation>
    </message>
    <message>
        <source>примитивен</source>
        <translation>primitive</translation>
    </message>
    <message>
        <source>неприводим, период %1</source>
        <translation>irreducible, period %1</translation>
    </message>
    <message>
        <source>приводим</source>
        <translation>reducible</translation>
    </message>
    <message>
        <source>Комбинатор</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>Регистры: многочлен и начальное значение каждого</source>
        <translation>Registers: the polynomial and start value of each</translation>
    </message>
    <message>
        <source>Совпадения каждого регистра с гаммой</source>
        <translation>Each register&apos;s agreement with the keystream</translation>
    </message>
    <message>
        <source>Регистр %1: «%2» — не многочлен регистра от 2 до 32 ячеек (x^k + … + 1)</source>
        <translation>Register %1: «%2» is not the polynomial of a register of 2 to 32 cells (x^k + … + 1)</translation>
    </message>
    <message>
        <source>Регистр %1: начальное значение — целое число от 1 до %2</source>
        <translation>Register %1: the start value is a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>Таблица истинности — 2, 4, 8, 16 или 32 цифры 0 и 1, по одной на набор входов</source>
        <translation>A truth table is 2, 4, 8, 16 or 32 digits 0 and 1, one for each set of inputs</translation>
    </message>
    <message>
        <source>Ячейки фильтра — номера через запятую: «%1» не номер</source>
        <translation>Filter cells are numbers separated by commas: «%1» is not a number</translation>
    </message>
    <message>
        <source>У функции от 1 до 5 входов, а их %1</source>
        <translation>A function has 1 to 5 inputs, not %1</translation>
    </message>
    <message>
        <source>«%1» — не нормальная форма от x1…x%2: одночлены вроде x1x3 через «+»</source>
        <translation>«%1» is not a normal form in x1…x%2: monomials such as x1x3 joined by «+»</translation>
    </message>
    <message>
        <source>Генератору Геффе нужны три регистра</source>
        <translation>The Geffe generator needs three registers</translation>
    </message>
    <message>
        <source>Фильтр работает на одном регистре</source>
        <translation>A filter works on one register</translation>
    </message>
    <message>
        <source>Функция объединяет от двух до пяти регистров</source>
        <translation>A function combines two to five registers</translation>
    </message>
    <message>
        <source>У функции %1 входов, а регистров (или ячеек фильтра) %2</source>
        <translation>The function has %1 inputs, the registers (or filter cells) are %2</translation>
    </message>
    <message>
        <source>Ячейки фильтра — от 1 до %1</source>
        <translation>Filter cells are from 1 to %1</translation>
    </message>
    <message>
        <source>Сто&amp;п</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>&amp;Пуск</source>
        <translation>Ru&amp;n</translation>
    </message>
    <message>
        <source>Битов гаммы: %1, единиц %2 (%3); смещение от 1/2: %4.</source>
        <translation>Keystream bits: %1, ones %2 (%3); bias from 1/2: %4.</translation>
    </message>
    <message>
        <source>Гаммы ещё нет: нажмите «Пуск»</source>
        <translation>No keystream yet: press «Run»</translation>
    </message>
</context>
<context>
    <name>TForm_cryptanalysis</name>
    <message>
        <source>Криптоанализ</source>
        <translation>Cryptanalysis</translation>
    </message>
    <message>
        <source>Скремблер</source>
        <translation>Scrambler</translation>
    </message>
    <message>
        <source>Гибрид</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Complexity</translation>
    </message>
</context>
<context>
    <name>TForm_descrembler</name>
    <message>
        <source>Дескремблер</source>
        <translation>Descrambler</translation>
    </message>
    <message>
        <source>Байт оборван: %1 бит из 8</source>
        <translation>Byte cut short: %1 bits of 8</translation>
    </message>
    <message>
        <source>Последний байт пришёл не целиком. Нажмите «Сбросить регистр» в обоих окнах, чтобы следующий символ собрался верно.</source>
        <translation>The last byte did not arrive whole. Click “Reset the register” in both windows so that the next character is assembled right.</translation>
    </message>
    <message>
        <source>Расшифрованный текст</source>
        <translation>Decrypted text</translation>
    </message>
    <message>
        <source>Сбросить регистр</source>
        <translation>Reset the register</translation>
    </message>
    <message>
        <source> Начальные установки </source>
        <translation> Initial settings </translation>
    </message>
    <message>
        <source>Начальное значение регистра</source>
        <translation>Register start value</translation>
    </message>
</context>
<context>
    <name>TForm_first_user</name>
    <message>
        <source>Первый пользователь</source>
        <translation>The first user</translation>
    </message>
    <message>
        <source>Пользователей ещё нет. Рабочая &amp;папка программы:</source>
        <translation>There are no users yet. The program&apos;s working &amp;folder:</translation>
    </message>
    <message>
        <source>Рабочая папка программы</source>
        <translation>The program&apos;s working folder</translation>
    </message>
    <message>
        <source>Первого пользователя добавляет эта &amp;команда в терминале; пароль она спросит дважды:</source>
        <translation>This &amp;command in a terminal adds the first user; it asks for the password twice:</translation>
    </message>
    <message>
        <source>учитель</source>
        <translation>teacher</translation>
    </message>
    <message>
        <source>Команда, которая добавляет первого пользователя</source>
        <translation>The command that adds the first user</translation>
    </message>
    <message>
        <source>Затем войдите через «Файл» → «Вход».</source>
        <translation>Then log in with “File” → “Log in”.</translation>
    </message>
    <message>
        <source>&amp;Скопировать команду</source>
        <translation>Co&amp;py the command</translation>
    </message>
    <message>
        <source>&amp;Открыть папку</source>
        <translation>&amp;Open the folder</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>C&amp;lose</translation>
    </message>
</context>
<context>
    <name>TForm_log_chat</name>
    <message>
        <source> Отправленно:</source>
        <translation> Sent:</translation>
    </message>
    <message>
        <source> Поступило:</source>
        <translation> Received:</translation>
    </message>
    <message>
        <source>Лог гибрид</source>
        <translation>Hybrid log</translation>
    </message>
</context>
<context>
    <name>TForm_login</name>
    <message>
        <source>Вход</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ошибка открытия файла</source>
        <translation>Error opening file</translation>
    </message>
    <message>
        <source>Нет файла паролей:login.psw</source>
        <translation>No password file: login.psw</translation>
    </message>
</context>
<context>
    <name>TForm_login_users</name>
    <message>
        <source>Регистрация пользователей</source>
        <translation>User registration</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Пользователи и пароли</source>
        <translation>Users and passwords</translation>
    </message>
</context>
<context>
    <name>TForm_main</name>
    <message>
        <source>Метод потоковой шифрации</source>
        <translation>Stream Encryption Method</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>Скремблер</source>
        <translation>Scrambler</translation>
    </message>
    <message>
        <source>Дескремблер</source>
        <translation>Descrambler</translation>
    </message>
    <message>
        <source>Гибрид</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>Лог скремблер-вход</source>
        <translation>Scrambler input log</translation>
    </message>
    <message>
        <source>Лог скремблер-выход</source>
        <translation>Scrambler output log</translation>
    </message>
    <message>
        <source>Лог дескремблера-выход</source>
        <translation>Descrambler output log</translation>
    </message>
    <message>
        <source>Лог-Гибрида</source>
        <translation>Hybrid log</translation>
    </message>
    <message>
        <source>Регистрация пользователей</source>
        <translation>User registration</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Мой шифр</source>
        <translation>My cipher</translation>
    </message>
    <message>
        <source>Канал</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Криптоанализ</source>
        <translation>Cryptanalysis</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Шифрация</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Лог</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Сервис</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Лаборатория</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Окна</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Расположить для урока</source>
        <translation>Arrange for the lesson</translation>
    </message>
    <message>
        <source>Ключ учителя…</source>
        <translation>Teacher&apos;s key…</translation>
    </message>
    <message>
        <source>Практикум</source>
        <translation>Practicum</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Комбинатор</source>
        <translation>Combiner</translation>
    </message>
</context>
<context>
    <name>TForm_mycrypt</name>
    <message>
        <source>Мой вид шифрации: перестановка битов с хешированием</source>
        <translation>My kind of encryption: bit transposition with hashing</translation>
    </message>
    <message>
        <source>Данные ввода</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Зашифрованные данные:</source>
        <translation>Encrypted data:</translation>
    </message>
    <message>
        <source>Дешифрованные данные:</source>
        <translation>Decrypted data:</translation>
    </message>
    <message>
        <source>Строка ввода</source>
        <translation>Input line</translation>
    </message>
    <message>
        <source>Текст который следует передать в секретном виде</source>
        <translation>Text that is to be sent in secret form</translation>
    </message>
    <message>
        <source>Передача</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Очистить все</source>
        <translation>Clear all</translation>
    </message>
</context>
<context>
    <name>TForm_net</name>
    <message>
        <source>Установка сети</source>
        <translation>Network setup</translation>
    </message>
    <message>
        <source> Подключение к удал.хосту (UDP протокол) </source>
        <translation> Connection to the remote host (UDP) </translation>
    </message>
    <message>
        <source>Хост/адрес</source>
        <translation>Host/address</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source> Порт этого сервиса (UDP протокол) </source>
        <translation> Port of this service (UDP) </translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TForm_practicum</name>
    <message>
        <source>Практикум</source>
        <translation>Practicum</translation>
    </message>
    <message>
        <source>&amp;Задачи</source>
        <translation>&amp;Tasks</translation>
    </message>
    <message>
        <source>Дл&amp;я учителя</source>
        <translation>F&amp;or the teacher</translation>
    </message>
</context>
<context>
    <name>TForm_register_designer</name>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Автокорреляция C(τ) одного периода</source>
        <translation>Autocorrelation C(τ) of one period</translation>
    </message>
    <message>
        <source>Диаграмма состояний; таблицей — на соседней вкладке</source>
        <translation>State diagram; as a table on the next tab</translation>
    </message>
    <message>
        <source>Состояния и их циклы</source>
        <translation>The states and their cycles</translation>
    </message>
    <message>
        <source>Свойства последовательности</source>
        <translation>Properties of the sequence</translation>
    </message>
    <message>
        <source>«%1» — не многочлен: ждём члены 1, x, x^k через «+», например x^8 + x^6 + x^5 + x^4 + 1 (непонятно с знака %2)</source>
        <translation>«%1» is not a polynomial: terms 1, x, x^k joined by «+» are expected, such as x^8 + x^6 + x^5 + x^4 + 1 (not understood from character %2)</translation>
    </message>
    <message>
        <source>У регистра от 2 до 32 ячеек, и многочлен кончается членом 1: степень от 2 до 32</source>
        <translation>A register has 2 to 32 cells and its polynomial ends with the term 1: degree 2 to 32</translation>
    </message>
    <message>
        <source>Начальное значение — целое число от 0 до %1 (шестнадцатеричное после $ или 0x)</source>
        <translation>The start value is a whole number from 0 to %1 (hexadecimal after $ or 0x)</translation>
    </message>
    <message>
        <source>Сто&amp;п</source>
        <translation>Sto&amp;p</translation>
    </message>
    <message>
        <source>&amp;Пуск</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>Шагов: %1, состояние %2</source>
        <translation>Steps: %1, state %2</translation>
    </message>
    <message>
        <source>Многочлен примитивен: любое ненулевое начальное значение проходит все 2^%1 − 1 = %2 ненулевых состояний (m-последовательность).</source>
        <translation>The polynomial is primitive: every non-zero start value runs through all 2^%1 − 1 = %2 non-zero states (an m-sequence).</translation>
    </message>
    <message>
        <source>Многочлен неприводим, но не примитивен: период %1, делитель 2^%2 − 1 = %3, для любого ненулевого начального значения.</source>
        <translation>The polynomial is irreducible but not primitive: the period is %1, a divisor of 2^%2 − 1 = %3, for every non-zero start value.</translation>
    </message>
    <message>
        <source>Многочлен приводим: период зависит от начального значения и меньше 2^%1 − 1 = %2.</source>
        <translation>The polynomial is reducible: the period depends on the start value and is less than 2^%1 − 1 = %2.</translation>
    </message>
    <message>
        <source>2^%1 − 1 = %2.</source>
        <translation>2^%1 − 1 = %2.</translation>
    </message>
    <message>
        <source>Измерено от начального значения %1: период %2.</source>
        <translation>Measured from start value %1: period %2.</translation>
    </message>
    <message>
        <source>Измерено от начального значения %1: за %2 шагов состояние не повторилось.</source>
        <translation>Measured from start value %1: the state did not come back within %2 steps.</translation>
    </message>
    <message>
        <source>Период длиннее %1: постулаты проверяются на периоде не длиннее этого.</source>
        <translation>The period is longer than %1: the postulates are checked on periods no longer than that.</translation>
    </message>
    <message>
        <source>Период %1.</source>
        <translation>Period %1.</translation>
    </message>
    <message>
        <source>%1 1. Баланс: единиц %2, нулей %3.</source>
        <translation>%1 1. Balance: %2 ones, %3 zeros.</translation>
    </message>
    <message>
        <source>длины %1 — %2 (%3 нулей, %4 единиц)</source>
        <translation>of length %1: %2 (%3 of zeros, %4 of ones)</translation>
    </message>
    <message>
        <source>%1 2. Серии: всего %2; %3.</source>
        <translation>%1 2. Runs: %2 in all; %3.</translation>
    </message>
    <message>
        <source>%1 3. Автокорреляция двухуровневая: C(0) = %2, C(τ) = %3 при τ ≠ 0.</source>
        <translation>%1 3. Two-level autocorrelation: C(0) = %2, C(τ) = %3 for τ ≠ 0.</translation>
    </message>
    <message>
        <source>%1 3. Автокорреляция не двухуровневая.</source>
        <translation>%1 3. The autocorrelation is not two-level.</translation>
    </message>
    <message>
        <source>C(τ)</source>
        <translation>C(τ)</translation>
    </message>
    <message>
        <source>сдвиг τ</source>
        <translation>shift τ</translation>
    </message>
    <message numerus="yes">
        <source>Регистр длины L определяют 2L = %1 битов выхода: сделайте ещё %n шагов.</source>
        <translation>
            <numerusform>A register of length L is fixed by 2L = %1 output bits: take %n more step.</numerusform>
            <numerusform>A register of length L is fixed by 2L = %1 output bits: take %n more steps.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm_replay</name>
    <message>
        <source>Воспроизведение: %1</source>
        <translation>Replay: %1</translation>
    </message>
    <message>
        <source>Темп:</source>
        <translation>Pace:</translation>
    </message>
    <message>
        <source>без пауз</source>
        <translation>no pauses</translation>
    </message>
    <message>
        <source>Воспроизвести</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>В записи нет датаграмм UDP.</source>
        <translation>The recording holds no UDP datagrams.</translation>
    </message>
    <message>
        <source>Воспроизведено: %1 из %2</source>
        <translation>Replayed: %1 of %2</translation>
    </message>
    <message>
        <source>Чтение записи</source>
        <translation>Reading the recording</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Потоки записи</source>
        <translation>Flows of the recording</translation>
    </message>
    <message>
        <source>&amp;Темп:</source>
        <translation>&amp;Pace:</translation>
    </message>
    <message>
        <source>С начала байта и регистра</source>
        <translation>From the start of a byte and the register</translation>
    </message>
    <message>
        <source>Файл записи обрезан: его последняя запись неполная. Воспроизводятся полные записи (%1).</source>
        <translation>The recording file is cut short: its last record is incomplete. The complete records (%1) are replayed.</translation>
    </message>
    <message>
        <source>Чтение записи…</source>
        <translation>Reading the recording…</translation>
    </message>
    <message>
        <source>Выберите потоки и темп.</source>
        <translation>Choose the flows and a pace.</translation>
    </message>
</context>
<context>
    <name>TForm_scrembler</name>
    <message>
        <source>Скремблер</source>
        <translation>Scrambler</translation>
    </message>
    <message>
        <source>Текстовое</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Посимвольное</source>
        <translation>Character by character</translation>
    </message>
    <message>
        <source>Включить анимацию, показ с задержкой</source>
        <translation>Animate, show every step with a delay</translation>
    </message>
    <message>
        <source>Случайное символ/значение для шифрации</source>
        <translation>Random character/value to encrypt</translation>
    </message>
    <message>
        <source>Символ/значение для отправки</source>
        <translation>Character/value to send</translation>
    </message>
    <message>
        <source>Ввод</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Отправленный текст</source>
        <translation>Sent text</translation>
    </message>
    <message>
        <source>Строка для отправки</source>
        <translation>Line to send</translation>
    </message>
    <message>
        <source>Сбросить регистр</source>
        <translation>Reset the register</translation>
    </message>
    <message>
        <source> Начальные установки </source>
        <translation> Initial settings </translation>
    </message>
    <message>
        <source>Начальное значение регистра</source>
        <translation>Register start value</translation>
    </message>
</context>
<context>
    <name>TForm_teacher_key</name>
    <message>
        <source>Ключ учителя (*.key);;Все файлы (*)</source>
        <translation>Teacher&apos;s key (*.key);;All files (*)</translation>
    </message>
    <message>
        <source>Ключ учителя</source>
        <translation>Teacher&apos;s key</translation>
    </message>
    <message>
        <source>не заданы</source>
        <translation>none set</translation>
    </message>
    <message>
        <source>&amp;Файл ключа:</source>
        <translation>Key &amp;file:</translation>
    </message>
    <message>
        <source>О&amp;ткрытый ключ (TrustKey учеников):</source>
        <translation>&amp;Public key (the students&apos; TrustKey):</translation>
    </message>
    <message>
        <source>Отп&amp;ечаток (прочтите классу):</source>
        <translation>Fin&amp;gerprint (read it out to the class):</translation>
    </message>
    <message>
        <source>&amp;Доверенные ключи (TrustKey):</source>
        <translation>&amp;Trusted keys (TrustKey):</translation>
    </message>
    <message>
        <source>&amp;Создать ключ…</source>
        <translation>&amp;Create a key…</translation>
    </message>
    <message>
        <source>&amp;Открыть ключ…</source>
        <translation>&amp;Open a key…</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Новый ключ учителя</source>
        <translation>New teacher&apos;s key</translation>
    </message>
    <message>
        <source>Файл ключа</source>
        <translation>Key file</translation>
    </message>
    <message>
        <source>Открытый ключ (TrustKey учеников)</source>
        <translation>Public key (the students&apos; TrustKey)</translation>
    </message>
    <message>
        <source>Отпечаток (прочтите классу)</source>
        <translation>Fingerprint (read it out to the class)</translation>
    </message>
    <message>
        <source>Доверенные ключи (TrustKey)</source>
        <translation>Trusted keys (TrustKey)</translation>
    </message>
</context>
<context>
    <name>TKeystreamStrip</name>
    <message>
        <source>Единственная 127-битная последовательность гаммы; начальное значение 1 — фаза 0</source>
        <translation>The one 127-bit keystream sequence; start value 1 is phase 0</translation>
    </message>
</context>
<context>
    <name>TLessonRecording</name>
    <message>
        <source>Запись урока…</source>
        <translation>Record the lesson…</translation>
    </message>
    <message>
        <source>урок-%1.pcap</source>
        <translation>lesson-%1.pcap</translation>
    </message>
    <message>
        <source>Запись урока</source>
        <translation>Record the lesson</translation>
    </message>
    <message>
        <source>Записи pcap (*.pcap);;Все файлы (*)</source>
        <translation>pcap recordings (*.pcap);;All files (*)</translation>
    </message>
    <message numerus="yes">
        <source>Запись: %1 (%n датаграмм)</source>
        <translation>
            <numerusform>Recording: %1 (%n datagram)</numerusform>
            <numerusform>Recording: %1 (%n datagrams)</numerusform>
        </translation>
    </message>
    <message>
        <source>Запись урока остановлена. %1</source>
        <translation>The lesson recording stopped. %1</translation>
    </message>
    <message>
        <source>Остановить запись</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Записывать и отклонённые (не больше 10 000)</source>
        <translation>Record the refused ones too (at most 10,000)</translation>
    </message>
    <message numerus="yes">
        <source>, отклонено %n</source>
        <translation>
            <numerusform>, %n refused</numerusform>
            <numerusform>, %n refused</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TLessonReplay</name>
    <message>
        <source>Воспроизвести запись…</source>
        <translation>Replay a recording…</translation>
    </message>
    <message>
        <source>Воспроизвести запись</source>
        <translation>Replay a recording</translation>
    </message>
    <message>
        <source>Записи (*.pcap *.pcapng *.cap);;Все файлы (*)</source>
        <translation>Recordings (*.pcap *.pcapng *.cap);;All files (*)</translation>
    </message>
</context>
<context>
    <name>TLinkStatus</name>
    <message>
        <source>Сервис остановлен</source>
        <translation>Service stopped</translation>
    </message>
    <message>
        <source>Порт сервиса: %1</source>
        <translation>Service port: %1</translation>
    </message>
    <message>
        <source>Host не найден</source>
        <translation>Host not found</translation>
    </message>
    <message>
        <source>Host в net.cfg указывает на %1</source>
        <translation>Host in net.cfg points to %1</translation>
    </message>
    <message numerus="yes">
        <source>Отклонено %n датаграмм от %1: %2</source>
        <translation>
            <numerusform>Refused %n datagram from %1: %2</numerusform>
            <numerusform>Refused %n datagrams from %1: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>нет подписи учителя</source>
        <translation>no teacher&apos;s signature</translation>
    </message>
    <message>
        <source>подпись не учителя или датаграмма изменена</source>
        <translation>not the teacher&apos;s signature, or the datagram was changed</translation>
    </message>
    <message>
        <source>повтор уже принятой датаграммы</source>
        <translation>a repeat of a datagram already accepted</translation>
    </message>
    <message>
        <source>слишком старая датаграмма</source>
        <translation>too old a datagram</translation>
    </message>
    <message>
        <source>пришла после своего ключа подписи</source>
        <translation>arrived after its signing key</translation>
    </message>
    <message>
        <source>слишком много датаграмм ждут ключа подписи</source>
        <translation>too many datagrams wait for their signing key</translation>
    </message>
    <message numerus="yes">
        <source>ПОТОК ОТКЛОНЁННЫХ ДАТАГРАММ: %n, больше всего от %1; последняя: %2</source>
        <translation>
            <numerusform>FLOOD OF REFUSED DATAGRAMS: %n, most from %1; the last: %2</numerusform>
            <numerusform>FLOOD OF REFUSED DATAGRAMS: %n, most from %1; the last: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Потеряно в системе: %1</source>
        <translation>Lost in the system: %1</translation>
    </message>
</context>
<context>
    <name>TPlotCanvas</name>
    <message>
        <source>Нет данных</source>
        <translation>No data</translation>
    </message>
</context>
<context>
    <name>TPlotPanel</name>
    <message>
        <source>График</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Те же числа — на вкладке «Таблица»</source>
        <translation>The same numbers are on the «Table» tab</translation>
    </message>
</context>
<context>
    <name>TPracticumComposer</name>
    <message>
        <source>Н&amp;азвание</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Задачи урока</source>
        <translation>The lesson&apos;s tasks</translation>
    </message>
    <message>
        <source>&amp;Добавить задачу</source>
        <translation>Add a tas&amp;k</translation>
    </message>
    <message>
        <source>&amp;Удалить задачу</source>
        <translation>Re&amp;move the task</translation>
    </message>
    <message>
        <source> Новая задача </source>
        <translation> New task </translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>K&amp;ind</translation>
    </message>
    <message>
        <source>&amp;Баллы</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Попыток</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>без счёта</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Штраф за неверный ответ</source>
        <translation>Cost of a wrong answer</translation>
    </message>
    <message>
        <source>З&amp;ерно</source>
        <translation>See&amp;d</translation>
    </message>
    <message>
        <source>Свой вариант у каждо&amp;го ученика</source>
        <translation>A variant of their o&amp;wn for each student</translation>
    </message>
    <message>
        <source>Обратно: от шифробайта к си&amp;мволу</source>
        <translation>Reverse: from cipher b&amp;yte to character</translation>
    </message>
    <message>
        <source>Секретное предло&amp;жение</source>
        <translation>Secret sentence</translation>
    </message>
    <message>
        <source>Начальное значен&amp;ие</source>
        <translation>Start value</translation>
    </message>
    <message>
        <source>Строка &amp;чата</source>
        <translation>Chat line</translation>
    </message>
    <message>
        <source>Пояснение</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Со&amp;хранить практикум…</source>
        <translation>Save the practic&amp;um…</translation>
    </message>
    <message>
        <source>Отправить &amp;классу</source>
        <translation>Se&amp;nd to the class</translation>
    </message>
    <message>
        <source>В практикуме не больше %1 задач.</source>
        <translation>A practicum holds at most %1 tasks.</translation>
    </message>
    <message>
        <source>Введите секретное предложение (до 1000 символов).</source>
        <translation>Enter the secret sentence (up to 1,000 characters).</translation>
    </message>
    <message>
        <source>Введите строку чата.</source>
        <translation>Enter the chat line.</translation>
    </message>
    <message numerus="yes">
        <source>%n б.</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message>
        <source>, зерно %1</source>
        <translation>, seed %1</translation>
    </message>
    <message>
        <source> — отправьте скремблером с начальным значением %1 (в файл оно не попадает)</source>
        <translation> — send it through the scrambler with start value %1 (it is not kept in the file)</translation>
    </message>
    <message>
        <source>Практикум сохранён: %1</source>
        <translation>Practicum saved: %1</translation>
    </message>
    <message>
        <source>Практикум занимает %1 байт, а в одну датаграмму входит не больше %2. Сократите его.</source>
        <translation>The practicum takes %1 bytes, but one datagram holds at most %2. Shorten it.</translation>
    </message>
    <message>
        <source>Практикум отправлен классу.</source>
        <translation>Practicum sent to the class.</translation>
    </message>
    <message>
        <source>Сохранить практикум</source>
        <translation>Save the practicum</translation>
    </message>
    <message>
        <source>урок</source>
        <translation>lesson</translation>
    </message>
    <message>
        <source>Практикумы (*.practicum)</source>
        <translation>Practicums (*.practicum)</translation>
    </message>
    <message>
        <source>Зачёт (ответы проверяет копия учителя)</source>
        <translation>Test (the teacher&apos;s copy judges the answers)</translation>
    </message>
    <message>
        <source>Задачу «%1» зачёт не держит: её проверяет копия ученика на том, что она приняла или сделала сама. Уберите её или оставьте практикум самопроверкой.</source>
        <translation>A test cannot hold the task “%1”: the student&apos;s copy checks it on what it received or did itself. Remove it or keep the practicum self-checking.</translation>
    </message>
    <message>
        <source>Зачёт отправлен классу: ответы проверяет эта копия, пока открыт практикум.</source>
        <translation>Test sent to the class: this copy judges the answers while the practicum is open.</translation>
    </message>
</context>
<context>
    <name>TPracticumStudentPage</name>
    <message>
        <source>О&amp;ткрыть практикум…</source>
        <translation>O&amp;pen a practicum…</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Регистр 7…0:</source>
        <translation>Register 7…0:</translation>
    </message>
    <message>
        <source>вход:</source>
        <translation>input:</translation>
    </message>
    <message>
        <source>П&amp;роверить</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Начать</source>
        <translation>St&amp;art</translation>
    </message>
    <message>
        <source>Ячейка %1</source>
        <translation>Cell %1</translation>
    </message>
    <message>
        <source>Входной бит</source>
        <translation>Input bit</translation>
    </message>
    <message>
        <source>Файл «%1» не принят: %2.</source>
        <translation>The file “%1” was refused: %2.</translation>
    </message>
    <message>
        <source>Откройте практикум или дождитесь его от учителя.</source>
        <translation>Open a practicum or wait for one from the teacher.</translation>
    </message>
    <message numerus="yes">
        <source>%n б.</source>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>до %n б.</source>
        <translation>
            <numerusform>up to %n point</numerusform>
            <numerusform>up to %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>«%1»: решено %2 из %3, баллы %4 из %5</source>
        <translation>“%1”: %2 of %3 solved, %4 of %5 points</translation>
    </message>
    <message>
        <source>Подсказка %1: %2</source>
        <translation>Hint %1: %2</translation>
    </message>
    <message>
        <source>Осталось попыток: %1.</source>
        <translation>Tries left: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Неверный ответ стоит %n б.</source>
        <translation>
            <numerusform>A wrong answer costs %n point.</numerusform>
            <numerusform>A wrong answer costs %n points.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Подсказка (−1 балл)</source>
        <translation>&amp;Hint (−1 point)</translation>
    </message>
    <message>
        <source>&amp;Подсказок больше нет</source>
        <translation>No more &amp;hints</translation>
    </message>
    <message>
        <source>Открыть практикум</source>
        <translation>Open a practicum</translation>
    </message>
    <message>
        <source>Практикумы (*.practicum);;Все файлы (*)</source>
        <translation>Practicums (*.practicum);;All files (*)</translation>
    </message>
    <message>
        <source>Канал потеряет один бит следующего байта.</source>
        <translation>The channel will lose one bit of the next byte.</translation>
    </message>
    <message>
        <source>В net.cfg ключ Teacher: неверный порт.</source>
        <translation>In net.cfg the key Teacher has a bad port.</translation>
    </message>
    <message>
        <source>Адрес учителя не известен: результат не отправлен.</source>
        <translation>The teacher&apos;s address is unknown: the result was not sent.</translation>
    </message>
    <message>
        <source>Результат отправлен учителю (%1).</source>
        <translation>The result was sent to the teacher (%1).</translation>
    </message>
    <message>
        <source>Результат не отправлен: %1</source>
        <translation>The result was not sent: %1</translation>
    </message>
    <message>
        <source>Практикум получен от %1.</source>
        <translation>Practicum received from %1.</translation>
    </message>
    <message>
        <source>От %1 пришёл негодный практикум: %2.</source>
        <translation>An unusable practicum came from %1: %2.</translation>
    </message>
    <message>
        <source>Практикум</source>
        <translation>Practicum</translation>
    </message>
    <message>
        <source>С адреса %1 пришёл другой практикум, «%2». Заменить им текущий, «%3»? Сделанное в текущем пропадёт.</source>
        <translation>Another practicum, “%2”, came from the address %1. Replace the current one, “%3”, with it? What was done in the current one will be lost.</translation>
    </message>
    <message>
        <source>Практикум от %1 не принят.</source>
        <translation>The practicum from %1 was not taken.</translation>
    </message>
    <message>
        <source>Практикум от %1 ждёт ответа, заменить ли им текущий.</source>
        <translation>The practicum from %1 waits for your answer whether it replaces the current one.</translation>
    </message>
    <message>
        <source>«%1» — зачёт: его задачи ученики получают по сети от копии учителя, которая и проверяет ответы.</source>
        <translation>“%1” is a test: students receive its tasks over the network from the teacher&apos;s copy, which judges the answers.</translation>
    </message>
    <message>
        <source>Зачёт «%1»: решено %2 из %3, баллы %4 из %5</source>
        <translation>Test “%1”: %2 of %3 solved, %4 of %5 points</translation>
    </message>
    <message>
        <source>Адрес учителя не известен: ответ сохранён и не отправлен.</source>
        <translation>The teacher&apos;s address is not known: the answer is kept and not sent.</translation>
    </message>
    <message>
        <source>Ответ отправлен учителю (%1), ждём проверки.</source>
        <translation>Answer sent to the teacher (%1), waiting for the verdict.</translation>
    </message>
    <message>
        <source>Ответ не отправлен и сохранён: %1</source>
        <translation>Answer not sent and kept: %1</translation>
    </message>
    <message>
        <source>Учитель не ответил: ответ сохранён. Нажмите «Проверить», чтобы отправить его снова.</source>
        <translation>The teacher did not answer: the answer is kept. Press “Check” to send it again.</translation>
    </message>
    <message>
        <source>Верно. Задача приносит баллов: %1.</source>
        <translation>Right. Points for the task: %1.</translation>
    </message>
    <message>
        <source>Неверно. Ответ стоил баллов: %1.</source>
        <translation>Wrong. The answer cost points: %1.</translation>
    </message>
    <message>
        <source>Учитель не смог прочесть ответ: проверьте, в том ли он виде.</source>
        <translation>The teacher could not read the answer: check it is in the form asked for.</translation>
    </message>
    <message>
        <source>Попыток больше нет: ответ не проверен.</source>
        <translation>No tries left: the answer was not judged.</translation>
    </message>
    <message>
        <source>Проверено учителем.</source>
        <translation>Judged by the teacher.</translation>
    </message>
</context>
<context>
    <name>TRegisterCells</name>
    <message>
        <source>Отвод %1</source>
        <translation>Tap %1</translation>
    </message>
    <message>
        <source>Отвод от ячейки %1: член x^%1 многочлена</source>
        <translation>A tap from cell %1: the term x^%1 of the polynomial</translation>
    </message>
</context>
<context>
    <name>TRegisterDesignerContent</name>
    <message>
        <source>&amp;Ячеек</source>
        <translation>&amp;Cells</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>For&amp;m</translation>
    </message>
    <message>
        <source>Фибоначчи</source>
        <translation>Fibonacci</translation>
    </message>
    <message>
        <source>Галуа</source>
        <translation>Galois</translation>
    </message>
    <message>
        <source>&amp;Многочлен C(x)</source>
        <translation>Pol&amp;ynomial C(x)</translation>
    </message>
    <message>
        <source>Например x^8 + x^6 + x^5 + x^4 + 1; Enter применяет</source>
        <translation>Such as x^8 + x^6 + x^5 + x^4 + 1; Enter applies it</translation>
    </message>
    <message>
        <source>&amp;Начальное значение</source>
        <translation>Start &amp;value</translation>
    </message>
    <message>
        <source>Число, бит i − 1 которого — ячейка i; шестнадцатеричное после $ или 0x</source>
        <translation>A number whose bit i − 1 is cell i; hexadecimal after $ or 0x</translation>
    </message>
    <message>
        <source>&amp;Загрузить</source>
        <translation>L&amp;oad</translation>
    </message>
    <message>
        <source>&amp;Пуск</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Анимация</source>
        <translation>&amp;Animation</translation>
    </message>
    <message>
        <source>Выход регистра — алгоритму Берлекэмпа — Мэсси окна «Криптоанализ»</source>
        <translation>The register&apos;s output to Berlekamp–Massey in the «Cryptanalysis» window</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>O&amp;utput</translation>
    </message>
    <message>
        <source>&amp;Измерить период</source>
        <translation>Measure the per&amp;iod</translation>
    </message>
    <message>
        <source>&amp;Диаграмма состояний</source>
        <translation>State &amp;diagram</translation>
    </message>
    <message>
        <source>Состояния &amp;таблицей</source>
        <translation>States as a ta&amp;ble</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Следующее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Цикл</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Длина цикла</source>
        <translation>Cycle length</translation>
    </message>
    <message>
        <source>Ша&amp;г</source>
        <translation>S&amp;tep</translation>
    </message>
    <message>
        <source>В «Сло&amp;жность»</source>
        <translation>To «Comple&amp;xity»</translation>
    </message>
    <message>
        <source>Постулаты Гол&amp;омба</source>
        <translation>&amp;Golomb&apos;s postulates</translation>
    </message>
</context>
<context>
    <name>TRegisterDiagram</name>
    <message>
        <source>L = 0: регистр не нужен, все биты нули.</source>
        <translation>L = 0: no register is needed, every bit is zero.</translation>
    </message>
    <message numerus="yes">
        <source>Регистр из %n ячеек: слишком длинный для рисунка.</source>
        <translation>
            <numerusform>A register of one cell: too long to draw.</numerusform>
            <numerusform>A register of %n cells: too long to draw.</numerusform>
        </translation>
    </message>
    <message>
        <source>гамма</source>
        <translation>keystream</translation>
    </message>
</context>
<context>
    <name>TScremblerAttackTab</name>
    <message>
        <source>нет гаммы</source>
        <translation>no keystream</translation>
    </message>
    <message>
        <source>Шифртекст</source>
        <translation>Ciphertext</translation>
    </message>
    <message>
        <source>#21 #6A … или 21 6A, 216A</source>
        <translation>#21 #6A … or 21 6A, 216A</translation>
    </message>
    <message>
        <source>Из лога</source>
        <translation>From the log</translation>
    </message>
    <message>
        <source>Шифрованные байты из открытого «Лог скремблер-выход»</source>
        <translation>The encrypted bytes of the open “Scrambler output log”</translation>
    </message>
    <message>
        <source>Известный открытый текст</source>
        <translation>Known plaintext</translation>
    </message>
    <message>
        <source>необязательно</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Смещение (символов)</source>
        <translation>Offset (characters)</translation>
    </message>
    <message>
        <source>Найти ключ</source>
        <translation>Find the key</translation>
    </message>
    <message>
        <source>Начальное значение</source>
        <translation>Start value</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Фаза</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Расшифровка</source>
        <translation>Decryption</translation>
    </message>
    <message>
        <source>Бит</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>Шифр</source>
        <translation>Cipher</translation>
    </message>
    <message>
        <source>Открытый</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Keystream</translation>
    </message>
    <message>
        <source>Регистр из гаммы</source>
        <translation>Register from keystream</translation>
    </message>
    <message>
        <source>Регистр</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Гамма (127 бит)</source>
        <translation>Keystream (127 bits)</translation>
    </message>
    <message numerus="yes">
        <source>Лог хранит первый байт и последние %n: взяты последние %n байт, идущие подряд. Найденный ключ — состояние регистра в начале этого отрезка, и известный текст отсчитывается от него же.</source>
        <translation>
            <numerusform>The log keeps the first byte and the last one: the last byte, which is contiguous, was taken. The key found is the register&apos;s state at the start of that stretch, and the known text is counted from there too.</numerusform>
            <numerusform>The log keeps the first byte and the last %n: the last %n bytes, which are contiguous, were taken. The key found is the register&apos;s state at the start of that stretch, and the known text is counted from there too.</numerusform>
        </translation>
    </message>
    <message>
        <source>Не шестнадцатеричный байт «%1» в строке %2 шифртекста. Байты пишутся как в логе (#21 #6A) или подряд (21 6A, 216A)</source>
        <translation>Not a hexadecimal byte “%1” in line %2 of the ciphertext. Write the bytes as the log does (#21 #6A) or in a row (21 6A, 216A)</translation>
    </message>
    <message>
        <source>Шифртекст пуст: вставьте шифрованные байты или нажмите «Из лога»</source>
        <translation>The ciphertext is empty: paste encrypted bytes or press “From the log”</translation>
    </message>
    <message numerus="yes">
        <source>Перебраны все 256 начальных значений за %1 мс (%n байт шифртекста); лучшие десять групп выше, лучшая выделена. Значения, различающиеся только битом 7, дают одну и ту же гамму (бит 7 не участвует в обратной связи) и стоят в одной строке; 0 и 128 гаммы не дают вовсе. Ключ по сути семибитный, и все 127 рабочих ключей дают одну и ту же 127-битную гамму, каждый со своей фазы.</source>
        <translation>
            <numerusform>All 256 start values tried in %1 ms (%n byte of ciphertext); the best ten groups are above, the best one selected. Values that differ only in bit 7 give the same keystream (bit 7 takes no part in the feedback) and share a row; 0 and 128 give no keystream at all. The key is in effect a seven-bit one, and all 127 working keys give the same 127-bit keystream, each from a phase of its own.</numerusform>
            <numerusform>All 256 start values tried in %1 ms (%n bytes of ciphertext); the best ten groups are above, the best one selected. Values that differ only in bit 7 give the same keystream (bit 7 takes no part in the feedback) and share a row; 0 and 128 give no keystream at all. The key is in effect a seven-bit one, and all 127 working keys give the same 127-bit keystream, each from a phase of its own.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (символ %2, бит %3)</source>
        <translation>%1 (character %2, bit %3)</translation>
    </message>
    <message>
        <source>совпадает</source>
        <translation>agrees</translation>
    </message>
    <message>
        <source>противоречие</source>
        <translation>contradiction</translation>
    </message>
    <message>
        <source>Нужен хотя бы один известный символ: он даёт 8 битов гаммы.</source>
        <translation>At least one known character is needed: it gives 8 bits of keystream.</translation>
    </message>
    <message numerus="yes">
        <source>Известный текст (символы %1–%2) выходит за конец шифртекста, в котором %n символов. Укажите меньшее смещение или более короткий текст.</source>
        <translation>
            <numerusform>The known text (characters %1–%2) runs past the end of the ciphertext, which has %n character. Give a smaller offset or a shorter text.</numerusform>
            <numerusform>The known text (characters %1–%2) runs past the end of the ciphertext, which has %n characters. Give a smaller offset or a shorter text.</numerusform>
        </translation>
    </message>
    <message>
        <source>Известный текст противоречит любому ключу: бит гаммы %1 (символ %2) не следует из регистра. Проверьте текст и смещение.</source>
        <translation>The known text contradicts every key: keystream bit %1 (character %2) does not follow from the register. Check the text and the offset.</translation>
    </message>
    <message>
        <source>Начальное значение %1 или его двойник %2 (бит 7 не участвует в обратной связи), фаза %3.</source>
        <translation>Start value %1 or its twin %2 (bit 7 takes no part in the feedback), phase %3.</translation>
    </message>
    <message>
        <source>Начальное значение 0 или 128: гаммы нет, шифртекст совпадает с открытым текстом.</source>
        <translation>Start value 0 or 128: there is no keystream, the ciphertext equals the plaintext.</translation>
    </message>
    <message numerus="yes">
        <source>Гамма = шифр xor открытый текст. После 8 битов гаммы (символ %1) регистр равен им самим: %2. Обратный ход на %n шагов (бит 7 прежнего регистра = бит 0 xor бит 6): %3. %4 Найдено за %5 мс.</source>
        <translation>
            <numerusform>Keystream = cipher xor plaintext. After 8 keystream bits (character %1) the register equals them: %2. Running back %n step (bit 7 of the earlier register = bit 0 xor bit 6): %3. %4 Found in %5 ms.</numerusform>
            <numerusform>Keystream = cipher xor plaintext. After 8 keystream bits (character %1) the register equals them: %2. Running back %n steps (bit 7 of the earlier register = bit 0 xor bit 6): %3. %4 Found in %5 ms.</numerusform>
        </translation>
    </message>
    <message>
        <source>Лучшая расшифровка — русский текст: оценка по частотам русских букв.</source>
        <translation>The best decryption is Russian text: scored by the frequencies of Russian letters.</translation>
    </message>
    <message>
        <source>Лучшая расшифровка — английский текст: оценка по частотам английских букв.</source>
        <translation>The best decryption is English text: scored by the frequencies of English letters.</translation>
    </message>
    <message numerus="yes">
        <source>Шифртекст короче %1 байт: на таком коротком тексте оценка почти ничего не значит, и правильный ключ может не попасть в лучшие. Поэтому ниже не рейтинг, а все группы ключей, дающие печатный текст (%n), по порядку начальных значений; выберите осмысленную расшифровку сами.</source>
        <translation>
            <numerusform>The ciphertext is shorter than %1 bytes: on so short a text the score means next to nothing, and the right key may miss the best ones. So below is no ranking but every key group that gives printable text (one), in the order of the start values; pick the meaningful decryption yourself.</numerusform>
            <numerusform>The ciphertext is shorter than %1 bytes: on so short a text the score means next to nothing, and the right key may miss the best ones. So below is no ranking but every key group that gives printable text (%n), in the order of the start values; pick the meaningful decryption yourself.</numerusform>
        </translation>
    </message>
    <message>
        <source>Найденные ключи</source>
        <translation>Keys found</translation>
    </message>
    <message>
        <source>Шаги восстановления регистра</source>
        <translation>Register recovery steps</translation>
    </message>
    <message>
        <source>Биты, которые приняла эта копия, по восемь в байт</source>
        <translation>The bits this copy received, eight to a byte</translation>
    </message>
    <message>
        <source>Из принятого</source>
        <translation>From received</translation>
    </message>
    <message numerus="yes">
        <source>Взяты принятые биты (%1), по восемь в байт с первого: %n байт. Потерянный или лишний бит сдвигает все байты после себя.</source>
        <translation>
            <numerusform>Took the received bits (%1), eight to a byte from the first: %n byte. A lost or extra bit shifts every byte after it.</numerusform>
            <numerusform>Took the received bits (%1), eight to a byte from the first: %n bytes. A lost or extra bit shifts every byte after it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStartRegEdit</name>
    <message>
        <source>больше</source>
        <translation>up</translation>
    </message>
    <message>
        <source>меньше</source>
        <translation>down</translation>
    </message>
</context>
<context>
    <name>TStateDiagram</name>
    <message numerus="yes">
        <source>Цикл %1: %n состояний</source>
        <translation>
            <numerusform>Cycle %1: %n state</numerusform>
            <numerusform>Cycle %1: %n states</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TUserGridView</name>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>ПРОЧТИ.txt</source>
        <translation>README.txt</translation>
    </message>
    <message>
        <source>Папка Streamlab
===============

Эту папку создала программа «Метод потоковой шифрации» при первом запуске
из меню. Программа читает здесь два файла: net.cfg (сеть) и login.psw
(пользователи). Больше программа в эту папку сама ничего не кладёт.

Пользователи
------------
Войти может только пользователь из login.psw. Первого пользователя
добавьте в терминале:

    cd %2
    streamlab-passwd ИМЯ

Пароль спрашивается дважды и не отображается. Так же добавляются другие
пользователи; для существующего имени пароль заменяется. После входа
список правится в программе: «Сервис» → «Регистрация пользователей».

Одна машина
-----------
Сейчас net.cfg настроен так, что программа шлёт данные сама себе:

    Host=localhost
    HostPort=7705
    ServerPort=7705

Две машины
----------
Чтобы связаться со второй машиной, запишите в Host её имя или IPv4-адрес
(например Host=192.168.1.12), в HostPort — порт программы на ней, а в
ServerPort — порт этой машины. На второй машине Host указывает на первую.
Изменить это можно в программе («Сервис» → «Сеть») или в самом net.cfg
(программа должна быть закрыта). Брандмауэр обеих машин должен пропускать
UDP на ServerPort.

Подробное руководство: %1
</source>
        <translation>The Streamlab folder
====================

The program &quot;Stream Encryption Method&quot; made this folder when it was first
started from the desktop menu. The program reads two files here: net.cfg
(the network) and login.psw (the users). It puts nothing else here itself.

Users
-----
Only a user listed in login.psw can log in. Add the first user in a
terminal:

    cd %2
    streamlab-passwd NAME

The password is asked for twice and is not shown. Further users are added
the same way; for a name that is already there the password is replaced.
After logging in, the list is edited in the program: &quot;Service&quot; → &quot;User
registration&quot;.

One machine
-----------
net.cfg is now set up so that the program sends its data to itself:

    Host=localhost
    HostPort=7705
    ServerPort=7705

Two machines
------------
To talk to a second machine, write its name or IPv4 address into Host
(for example Host=192.168.1.12), the port of the program there into
HostPort, and this machine&apos;s port into ServerPort. On the second machine
Host points to the first one. This can be changed in the program
(&quot;Service&quot; → &quot;Network&quot;) or in net.cfg itself (with the program closed).
The firewall of both machines must let UDP through on ServerPort.

Full guide: %1
</translation>
    </message>
</context>
</TS>
