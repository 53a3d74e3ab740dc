#!/usr/bin/env python3
"""Generates content/data/textkeys.txt (the TextKey member names, in order)
and content/data/Xml/LocalizeExcel.xml (one row per member, ten language columns).

Standard library only; the output is committed. Column order: En Cn Ct Jp Ko Pt Sp Is Hd Vt;
"Hd" (language not recognised) repeats English. A literal backslash-n (written "\\n" in
the tuples below) marks a line break for two-line panels.
"""
import os
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "content", "data")
COLUMNS = ["En", "Cn", "Ct", "Jp", "Ko", "Pt", "Sp", "Is", "Hd", "Vt"]


def text_keys():
    """The TextKey member list, expanded ("Lv7_1/_2" = Lv7_1, Lv7_2)."""
    keys = []

    def pairs(a, b):
        for n in range(a, b + 1):
            keys.extend(["Lv%d_1" % n, "Lv%d_2" % n])

    pairs(1, 35); keys.append("Lv35_3")
    pairs(36, 48); keys.append("Lv48_3")
    pairs(49, 50); keys.append("Lv50_3")
    pairs(51, 51); keys.append("Lv51_3")
    pairs(52, 65); keys.append("Lv65_3")
    pairs(66, 69); keys.append("Lv69_3")
    pairs(70, 70); keys.append("Lv70_3")
    pairs(71, 75); keys.append("Lv75_3")
    pairs(76, 89); keys.append("Lv89_3")
    pairs(90, 100)
    keys += ["SelectPanel%d_1" % i for i in range(1, 7)]
    keys += ["ShopPanel1_1", "ShopPanel1_2", "ShopPanel2_1", "ShopPanel2_2", "ShopPanel3_1", "ShopPanel3_2",
             "ShopPanel4_1", "ShopPanel4_2", "ShopPanel5_1", "ShopPanel6_1", "ShopPanel7_1", "ShopPanel8_1",
             "ShopPanel8_2", "ShopPanel9_1", "ShopPanel9_2", "ShopPanel10_1", "ShopPanel10_2", "ShopPanel11_1",
             "ShopPanel12_1", "ShopPanel13_1"]
    keys += ["GamePanel%d_1" % i for i in range(1, 9)]
    keys += ["WinPanel1_1", "WinPanel2_1", "GamePanel9_1"]
    keys += ["Evaluation1_1", "Evaluation1_2", "Evaluation1_3", "Evaluation2_1", "Ad1_1", "Inter1_1", "Inter2_1"]
    pairs(201, 205)
    keys += ["reward_1", "reward_2", "props_1", "props_2", "props_3", "Scenes_1", "Scenes_2",
             "FailPanel_1", "FailPanel_2", "FailPanel_3", "Turntable_1", "Turntable_2", "Turntable_3",
             "Turntable1_1", "Turntable1_2", "Turntable1_3"]
    pairs(300, 310)
    # captions of our own panels
    keys += OWN_CAPTIONS
    return keys



# Captions of our own panels, appended after the table's original keys (scene data counts keys in order).
OWN_CAPTION_TEXTS = {
    "Level": ("Level", "等级", "等級", "レベル", "레벨", "Nível", "Nivel", "Level", "Cấp"),
    "BookButton_1": ("Book", "图鉴", "圖鑑", "図鑑", "도감", "Livro", "Libro", "Buku", "Sách"),
    "VideoCaption_1": ("Video", "视频", "影片", "動画", "영상", "Vídeo", "Vídeo", "Video", "Video"),
    "VideoCollectMore": ("Video: collect more", "视频：领取更多", "影片：領取更多", "動画でもっと受け取る", "영상: 더 받기",
                         "Vídeo: ganhe mais", "Vídeo: consigue más", "Video: ambil lebih banyak", "Video: nhận thêm"),
    "VideoRevive": ("Video: revive", "视频：复活", "影片：復活", "動画で復活", "영상: 부활", "Vídeo: reviver",
                    "Vídeo: revivir", "Video: hidup lagi", "Video: hồi sinh"),
    "ArenaVictory": ("Arena victory!", "竞技场胜利！", "競技場勝利！", "アリーナ勝利！", "아레나 승리!", "Vitória na arena!",
                     "¡Victoria en la arena!", "Menang di arena!", "Chiến thắng đấu trường!"),
    "ArenaDefeat": ("Arena defeat", "竞技场失败", "競技場失敗", "アリーナ敗北", "아레나 패배", "Derrota na arena",
                    "Derrota en la arena", "Kalah di arena", "Thua đấu trường"),
    "YouFell": ("You fell!", "你摔倒了！", "你摔倒了！", "落ちちゃった！", "떨어졌어요!", "Você caiu!", "¡Te caíste!",
                "Kamu jatuh!", "Bạn đã ngã!"),
    "ReviveVideo": ("Revive (video)", "复活（视频）", "復活（影片）", "復活（動画）", "부활 (영상)", "Reviver (vídeo)",
                    "Revivir (vídeo)", "Hidup lagi (video)", "Hồi sinh (video)"),
    "Settings_1": ("Settings", "设置", "設定", "設定", "설정", "Configurações", "Ajustes", "Pengaturan", "Cài đặt"),
    "SoundOn_1": ("Sound: on", "声音：开", "聲音：開", "サウンド：オン", "소리: 켜짐", "Som: ligado", "Sonido: activado",
                  "Suara: nyala", "Âm thanh: bật"),
    "SoundOff_1": ("Sound: off", "声音：关", "聲音：關", "サウンド：オフ", "소리: 꺼짐", "Som: desligado",
                   "Sonido: desactivado", "Suara: mati", "Âm thanh: tắt"),
    "VibrationOn_1": ("Vibration: on", "振动：开", "震動：開", "振動：オン", "진동: 켜짐", "Vibração: ligada",
                      "Vibración: activada", "Getar: nyala", "Rung: bật"),
    "VibrationOff_1": ("Vibration: off", "振动：关", "震動：關", "振動：オフ", "진동: 꺼짐", "Vibração: desligada",
                       "Vibración: desactivada", "Getar: mati", "Rung: tắt"),
    "MonsterBook_1": ("Monster Book", "怪兽图鉴", "怪獸圖鑑", "モンスター図鑑", "몬스터 도감", "Livro dos monstros",
                      "Libro de monstruos", "Buku Monster", "Sách quái vật"),
    "DualShot_1": ("Dual Shot", "双发", "雙發", "二連射", "이중 사격", "Tiro duplo", "Disparo doble", "Tembakan Ganda",
                   "Bắn đôi"),
    "Back_1": ("Back", "返回", "返回", "戻る", "뒤로", "Voltar", "Volver", "Kembali", "Quay lại"),
    "Confirm_1": ("Confirm", "确认", "確認", "決定", "확인", "Confirmar", "Confirmar", "Konfirmasi", "Xác nhận"),
    "Roll_1": ("Roll", "随机", "隨機", "ランダム", "랜덤", "Sortear", "Aleatorio", "Acak", "Ngẫu nhiên"),
    "TypeName_1": ("Type a name", "输入名字", "輸入名字", "名前を入力", "이름 입력", "Digite um nome", "Escribe un nombre",
                   "Ketik nama", "Nhập tên"),
    "NameAndFlag_1": ("Your name and flag", "你的名字和旗帜", "你的名字和旗幟", "名前と旗", "이름과 국기",
                      "Seu nome e bandeira", "Tu nombre y bandera", "Nama dan benderamu", "Tên và cờ của bạn"),
    "WorldRanking_1": ("World ranking", "世界排名", "世界排名", "世界ランキング", "세계 랭킹", "Ranking mundial",
                       "Clasificación mundial", "Peringkat dunia", "Bảng xếp hạng thế giới"),
    "Ranking_1": ("Ranking", "排名", "排名", "ランキング", "랭킹", "Classificação", "Clasificación", "Peringkat", "Xếp hạng"),
    "Match_1": ("Match", "匹配", "匹配", "マッチ", "매칭", "Partida", "Partida", "Cari lawan", "Ghép trận"),
    "Great_1": ("Great!", "太棒了！", "太棒了！", "やったね！", "좋아요!", "Ótimo!", "¡Genial!", "Hebat!", "Tuyệt vời!"),
    "OneMore_1": ("One more", "再来一只", "再來一隻", "もう1体", "하나 더", "Mais um", "Uno más", "Satu lagi", "Thêm một"),
    "OneMoreVideo_1": ("Watch a video for one more!", "看视频再得一只！", "看影片再得一隻！", "動画を見てもう1体！",
                       "영상을 보고 하나 더!", "Veja um vídeo e ganhe mais um!", "¡Mira un vídeo para otro más!",
                       "Tonton video untuk satu lagi!", "Xem video để nhận thêm một!"),
    "Watch_1": ("Watch", "观看", "觀看", "見る", "보기", "Assistir", "Ver", "Tonton", "Xem"),
    "TwoVideos_1": ("Watch two videos to get it", "看两个视频即可获得", "看兩個影片即可獲得", "動画を2本見てゲット",
                    "영상 두 개를 보고 받으세요", "Veja dois vídeos para ganhar", "Mira dos vídeos para conseguirlo",
                    "Tonton dua video untuk mendapatkannya", "Xem hai video để nhận"),
    "StrongerDragon_1": ("A stronger dragon!", "更强的飞龙！", "更強的飛龍！", "もっと強いドラゴン！", "더 강한 드래곤!",
                         "Um dragão mais forte!", "¡Un dragón más fuerte!", "Naga yang lebih kuat!", "Rồng mạnh hơn!"),
    "MergeTip_1": ("Drag one dinosaur onto the other to merge!", "把一只恐龙拖到另一只上合成！", "把一隻恐龍拖到另一隻上合成！",
                   "恐竜を別の恐竜に重ねて合体！", "공룡을 다른 공룡 위로 끌어 합성하세요!",
                   "Arraste um dinossauro sobre o outro para fundir!", "¡Arrastra un dinosaurio sobre el otro para fusionarlos!",
                   "Seret satu dinosaurus ke yang lain untuk menggabungkan!", "Kéo một khủng long lên con kia để hợp nhất!"),
    "Fight_1": ("FIGHT", "战斗", "戰鬥", "バトル", "전투", "LUTAR", "LUCHAR", "BERTARUNG", "CHIẾN ĐẤU"),
}
OWN_CAPTIONS = list(OWN_CAPTION_TEXTS)

# (En, Cn, Ct, Jp, Ko, Pt, Sp, Is, Vt)
TIPS = [
    ("Swipe left and right to steer!", "左右滑动来控制方向！", "左右滑動來控制方向！", "左右にスワイプして操作しよう！",
     "좌우로 밀어서 방향을 바꾸세요!", "Deslize para a esquerda e a direita para desviar!", "¡Desliza a izquierda y derecha para moverte!",
     "Geser ke kiri dan kanan untuk berbelok!", "Vuốt sang trái và phải để di chuyển!"),
    ("Shoot the cages\\nto free the dinosaurs!", "射击笼子\\n解救恐龙！", "射擊籠子\\n解救恐龍！", "オリを撃って\\n恐竜を助けよう！",
     "우리를 쏴서\\n공룡을 구하세요!", "Atire nas jaulas\\npara libertar os dinossauros!", "¡Dispara a las jaulas\\npara liberar a los dinosaurios!",
     "Tembak kandangnya\\nuntuk membebaskan dinosaurus!", "Bắn vỡ lồng\\nđể giải cứu khủng long!"),
    ("Drag two equal dinosaurs\\ntogether to merge them!", "拖动两只相同的恐龙\\n把它们合成！", "拖動兩隻相同的恐龍\\n把它們合成！",
     "同じ恐竜を2体重ねて\\n合体させよう！", "같은 공룡 두 마리를 끌어다\\n합성하세요!", "Arraste dois dinossauros iguais\\npara fundi-los!",
     "¡Arrastra dos dinosaurios iguales\\npara fusionarlos!", "Seret dua dinosaurus yang sama\\nuntuk menggabungkannya!",
     "Kéo hai khủng long giống nhau\\nlại để hợp nhất!"),
    ("Run through green gates\\nto power up your gun!", "穿过绿色的门\\n强化你的枪！", "穿過綠色的門\\n強化你的槍！", "緑のゲートをくぐって\\n銃を強化しよう！",
     "초록색 게이트를 지나\\n총을 강화하세요!", "Passe pelos portões verdes\\npara melhorar sua arma!", "¡Cruza las puertas verdes\\npara mejorar tu arma!",
     "Lewati gerbang hijau\\nuntuk memperkuat senjatamu!", "Chạy qua cổng xanh\\nđể nâng cấp súng!"),
    ("Avoid the red gates,\\nthey weaken your gun!", "避开红色的门，\\n它们会削弱你的枪！", "避開紅色的門，\\n它們會削弱你的槍！", "赤いゲートは避けよう、\\n銃が弱くなるよ！",
     "빨간 게이트는 피하세요,\\n총이 약해져요!", "Evite os portões vermelhos,\\neles enfraquecem sua arma!", "¡Evita las puertas rojas,\\ndebilitan tu arma!",
     "Hindari gerbang merah,\\nsenjatamu bisa melemah!", "Tránh cổng đỏ,\\nchúng làm súng yếu đi!"),
    ("Watch out for the barriers!", "小心路障！", "小心路障！", "障害物に気をつけて！", "장애물을 조심하세요!",
     "Cuidado com as barreiras!", "¡Cuidado con las barreras!", "Awas ada rintangan!", "Cẩn thận chướng ngại vật!"),
    ("Break key boxes\\nto collect keys!", "打破钥匙箱\\n收集钥匙！", "打破鑰匙箱\\n收集鑰匙！", "カギ箱を壊して\\nカギを集めよう！", "열쇠 상자를 부숴\\n열쇠를 모으세요!",
     "Quebre as caixas\\npara pegar chaves!", "¡Rompe las cajas\\npara conseguir llaves!", "Hancurkan kotak kunci\\nuntuk mengumpulkan kunci!",
     "Phá hộp chìa khóa\\nđể nhặt chìa khóa!"),
    ("Shoot the slot machine\\nto win coins!", "射击老虎机\\n赢取金币！", "射擊老虎機\\n贏取金幣！", "スロットマシンを撃って\\nコインをゲット！",
     "슬롯머신을 쏴서\\n코인을 얻으세요!", "Atire na caça-níqueis\\npara ganhar moedas!", "¡Dispara a la tragaperras\\npara ganar monedas!",
     "Tembak mesin slot\\nuntuk memenangkan koin!", "Bắn máy đánh bạc\\nđể nhận xu!"),
    ("Free a stronger dinosaur\\nand ride it!", "解救更强的恐龙\\n骑上它！", "解救更強的恐龍\\n騎上牠！", "もっと強い恐竜を助けて\\n乗りこなそう！",
     "더 강한 공룡을 구해서\\n올라타세요!", "Liberte um dinossauro mais forte\\ne monte nele!", "¡Libera un dinosaurio más fuerte\\ny móntalo!",
     "Bebaskan dinosaurus yang lebih kuat\\ndan tunggangi!", "Giải cứu khủng long mạnh hơn\\nvà cưỡi nó!"),
    ("Buy dinosaurs\\nto grow your army!", "购买恐龙\\n壮大你的军队！", "購買恐龍\\n壯大你的軍隊！", "恐竜を買って\\n軍団を大きくしよう！", "공룡을 구매해서\\n군대를 키우세요!",
     "Compre dinossauros\\npara aumentar seu exército!", "¡Compra dinosaurios\\npara ampliar tu ejército!", "Beli dinosaurus\\nuntuk memperbesar pasukanmu!",
     "Mua khủng long\\nđể tăng quân số!"),
    ("Upgrade fire rate and damage\\nbefore you run!", "出发前升级\\n射速和伤害！", "出發前升級\\n射速和傷害！", "走る前に\\n連射と攻撃力を強化しよう！",
     "달리기 전에\\n연사와 공격력을 강화하세요!", "Melhore a cadência e o dano\\nantes de correr!", "¡Mejora la cadencia y el daño\\nantes de correr!",
     "Tingkatkan laju tembak dan damage\\nsebelum berlari!", "Nâng tốc độ bắn và sát thương\\ntrước khi chạy!"),
    ("Flying dragons attack\\nfrom afar with fireballs!", "飞龙用火球\\n远程攻击！", "飛龍用火球\\n遠程攻擊！", "空飛ぶドラゴンは\\n火の玉で遠くから攻撃！",
     "비행 드래곤은\\n불덩이로 멀리서 공격해요!", "Dragões voadores atacam\\nde longe com bolas de fogo!", "¡Los dragones voladores atacan\\nde lejos con bolas de fuego!",
     "Naga terbang menyerang\\ndari jauh dengan bola api!", "Rồng bay tấn công\\ntừ xa bằng quả cầu lửa!"),
]

GOALS = [
    ("Free every dinosaur on the road!", "解救路上所有的恐龙！", "解救路上所有的恐龍！", "道にいる恐竜を全員助けよう！", "길 위의 공룡을 모두 구하세요!",
     "Liberte todos os dinossauros do caminho!", "¡Libera a todos los dinosaurios del camino!", "Bebaskan semua dinosaurus di jalan!",
     "Giải cứu mọi khủng long trên đường!"),
    ("Merge to make your dinosaurs stronger!", "合成让你的恐龙更强大！", "合成讓你的恐龍更強大！", "合体して恐竜を強くしよう！", "합성해서 공룡을 더 강하게 만드세요!",
     "Funda para deixar seus dinossauros mais fortes!", "¡Fusiona para hacer más fuertes a tus dinosaurios!", "Gabungkan agar dinosaurusmu lebih kuat!",
     "Hợp nhất để khủng long mạnh hơn!"),
    ("Defeat all the enemies!", "打败所有敌人！", "打敗所有敵人！", "敵を全部たおそう！", "적을 모두 물리치세요!",
     "Derrote todos os inimigos!", "¡Derrota a todos los enemigos!", "Kalahkan semua musuh!", "Đánh bại tất cả kẻ thù!"),
    ("Collect three keys\\nto open the lucky boxes!", "收集三把钥匙\\n打开幸运宝箱！", "收集三把鑰匙\\n打開幸運寶箱！", "カギを3つ集めて\\nラッキーボックスを開けよう！",
     "열쇠 세 개를 모아\\n행운 상자를 여세요!", "Junte três chaves\\npara abrir as caixas da sorte!", "¡Reúne tres llaves\\npara abrir las cajas de la suerte!",
     "Kumpulkan tiga kunci\\nuntuk membuka kotak keberuntungan!", "Thu thập ba chìa khóa\\nđể mở hộp may mắn!"),
    ("Fill the board before the battle!", "战斗前把棋盘站满！", "戰鬥前把棋盤站滿！", "バトルの前にボードを埋めよう！", "전투 전에 보드를 가득 채우세요!",
     "Encha o tabuleiro antes da batalha!", "¡Llena el tablero antes de la batalla!", "Penuhi papan sebelum bertempur!",
     "Lấp đầy bàn cờ trước trận đấu!"),
    ("Stronger enemies ahead,\\nmerge wisely!", "前方敌人更强，\\n合理合成！", "前方敵人更強，\\n合理合成！", "この先は強敵だ、\\nよく考えて合体しよう！",
     "앞에 더 강한 적이 있어요,\\n현명하게 합성하세요!", "Inimigos mais fortes à frente,\\nfunda com sabedoria!", "Enemigos más fuertes adelante,\\n¡fusiona con cabeza!",
     "Musuh lebih kuat di depan,\\ngabungkan dengan bijak!", "Kẻ thù phía trước mạnh hơn,\\nhãy hợp nhất khôn ngoan!"),
    ("Put your strongest dinosaurs in front!", "把最强的恐龙放在前排！", "把最強的恐龍放在前排！", "一番強い恐竜を前に置こう！", "가장 강한 공룡을 앞에 두세요!",
     "Coloque seus dinossauros mais fortes na frente!", "¡Pon a tus dinosaurios más fuertes delante!", "Taruh dinosaurus terkuatmu di depan!",
     "Đặt khủng long mạnh nhất ở hàng đầu!"),
    ("Get ready for battle!", "准备战斗！", "準備戰鬥！", "バトルの準備をしよう！", "전투를 준비하세요!",
     "Prepare-se para a batalha!", "¡Prepárate para la batalla!", "Bersiaplah untuk bertempur!", "Sẵn sàng chiến đấu!"),
]

EXTRAS = [
    ("Boss level!", "首领关卡！", "首領關卡！", "ボスステージ！", "보스 스테이지!", "Fase do chefão!", "¡Nivel del jefe!", "Level bos!", "Màn trùm!"),
    ("A new dinosaur is waiting for you!", "新的恐龙在等着你！", "新的恐龍在等著你！", "新しい恐竜が待っているよ！", "새로운 공룡이 기다리고 있어요!",
     "Um novo dinossauro está esperando por você!", "¡Un nuevo dinosaurio te espera!", "Dinosaurus baru menunggumu!", "Một khủng long mới đang chờ bạn!"),
    ("Great job, keep going!", "干得好，继续前进！", "做得好，繼續前進！", "いいね、その調子！", "잘했어요, 계속 가요!", "Muito bem, continue!",
     "¡Buen trabajo, sigue así!", "Kerja bagus, terus maju!", "Làm tốt lắm, tiếp tục nào!"),
]

PANELS = {
    # start panel
    "SelectPanel1_1": ("Fire Rate", "射速", "射速", "連射速度", "연사 속도", "Cadência", "Cadencia", "Laju Tembak", "Tốc độ bắn"),
    "SelectPanel2_1": ("Damage", "伤害", "傷害", "攻撃力", "공격력", "Dano", "Daño", "Damage", "Sát thương"),
    "SelectPanel3_1": ("Upgrade", "升级", "升級", "強化", "강화", "Melhorar", "Mejorar", "Tingkatkan", "Nâng cấp"),
    "SelectPanel4_1": ("Free", "免费", "免費", "無料", "무료", "Grátis", "Gratis", "Gratis", "Miễn phí"),
    "SelectPanel5_1": ("Tap to start", "点击开始", "點擊開始", "タップしてスタート", "탭하여 시작", "Toque para começar", "Toca para empezar",
                       "Ketuk untuk mulai", "Chạm để bắt đầu"),
    "SelectPanel6_1": ("Max", "已满级", "已滿級", "最大", "최대", "Máx.", "Máx.", "Maks", "Tối đa"),
    # skin shop
    "ShopPanel1_1": ("Shop", "商店", "商店", "ショップ", "상점", "Loja", "Tienda", "Toko", "Cửa hàng"),
    "ShopPanel1_2": ("Skins", "皮肤", "造型", "スキン", "스킨", "Visuais", "Aspectos", "Skin", "Trang phục"),
    "ShopPanel2_1": ("Common", "普通", "普通", "ノーマル", "일반", "Comum", "Común", "Biasa", "Thường"),
    "ShopPanel2_2": ("Common skins", "普通皮肤", "普通造型", "ノーマルスキン", "일반 스킨", "Visuais comuns", "Aspectos comunes", "Skin biasa",
                     "Trang phục thường"),
    "ShopPanel3_1": ("Rare", "稀有", "稀有", "レア", "희귀", "Raro", "Raro", "Langka", "Hiếm"),
    "ShopPanel3_2": ("Rare skins", "稀有皮肤", "稀有造型", "レアスキン", "희귀 스킨", "Visuais raros", "Aspectos raros", "Skin langka",
                     "Trang phục hiếm"),
    "ShopPanel4_1": ("Epic", "史诗", "史詩", "エピック", "에픽", "Épico", "Épico", "Epik", "Sử thi"),
    "ShopPanel4_2": ("Epic skins", "史诗皮肤", "史詩造型", "エピックスキン", "에픽 스킨", "Visuais épicos", "Aspectos épicos", "Skin epik",
                     "Trang phục sử thi"),
    "ShopPanel5_1": ("Random unlock", "随机解锁", "隨機解鎖", "ランダム解放", "무작위 잠금 해제", "Desbloqueio aleatório", "Desbloqueo aleatorio",
                     "Buka acak", "Mở khóa ngẫu nhiên"),
    "ShopPanel6_1": ("Get coins", "获取金币", "獲取金幣", "コインをゲット", "코인 받기", "Ganhar moedas", "Conseguir monedas", "Dapatkan koin",
                     "Nhận xu"),
    "ShopPanel7_1": ("Owned", "已拥有", "已擁有", "所持済み", "보유 중", "Adquirido", "Obtenido", "Dimiliki", "Đã sở hữu"),
    "ShopPanel8_1": ("Select", "选择", "選擇", "選択", "선택", "Selecionar", "Elegir", "Pilih", "Chọn"),
    "ShopPanel8_2": ("Selected", "已选择", "已選擇", "選択中", "선택됨", "Selecionado", "Elegido", "Dipilih", "Đã chọn"),
    "ShopPanel9_1": ("Locked", "未解锁", "未解鎖", "未解放", "잠김", "Bloqueado", "Bloqueado", "Terkunci", "Đã khóa"),
    "ShopPanel9_2": ("Unlock", "解锁", "解鎖", "解放", "잠금 해제", "Desbloquear", "Desbloquear", "Buka", "Mở khóa"),
    "ShopPanel10_1": ("Watch video", "观看视频", "觀看影片", "動画を見る", "영상 보기", "Assistir vídeo", "Ver vídeo", "Tonton video",
                      "Xem video"),
    "ShopPanel10_2": ("Free skin", "免费皮肤", "免費造型", "無料スキン", "무료 스킨", "Visual grátis", "Aspecto gratis", "Skin gratis",
                      "Trang phục miễn phí"),
    "ShopPanel11_1": ("Not enough coins", "金币不足", "金幣不足", "コインが足りません", "코인이 부족합니다", "Moedas insuficientes",
                      "No tienes suficientes monedas", "Koin tidak cukup", "Không đủ xu"),
    "ShopPanel12_1": ("Buy", "购买", "購買", "購入", "구매", "Comprar", "Comprar", "Beli", "Mua"),
    "ShopPanel13_1": ("Close", "关闭", "關閉", "閉じる", "닫기", "Fechar", "Cerrar", "Tutup", "Đóng"),
    # merge board and battle
    "GamePanel1_1": ("Fight!", "战斗！", "戰鬥！", "バトル！", "전투!", "Lutar!", "¡Luchar!", "Bertarung!", "Chiến đấu!"),
    "GamePanel2_1": ("Melee", "近战", "近戰", "近接", "근접", "Corpo a corpo", "Cuerpo a cuerpo", "Jarak dekat", "Cận chiến"),
    "GamePanel3_1": ("Ranged", "远程", "遠程", "遠距離", "원거리", "À distância", "A distancia", "Jarak jauh", "Tầm xa"),
    "GamePanel4_1": ("No room on the board!", "棋盘没有空位了！", "棋盤沒有空位了！", "ボードに空きがありません！", "보드에 빈자리가 없어요!",
                     "Não há espaço no tabuleiro!", "¡No hay sitio en el tablero!", "Papan sudah penuh!", "Bàn cờ đã hết chỗ!"),
    "GamePanel5_1": ("Drag here\\nto remove", "拖到这里\\n移除", "拖到這裡\\n移除", "ここにドラッグして\\n削除", "여기로 끌어서\\n삭제",
                     "Arraste aqui\\npara remover", "Arrastra aquí\\npara quitar", "Seret ke sini\\nuntuk membuang", "Kéo vào đây\\nđể xóa"),
    "GamePanel6_1": ("New dinosaur!", "新恐龙！", "新恐龍！", "新しい恐竜！", "새로운 공룡!", "Novo dinossauro!", "¡Nuevo dinosaurio!",
                     "Dinosaurus baru!", "Khủng long mới!"),
    "GamePanel7_1": ("Attack", "攻击", "攻擊", "攻撃", "공격", "Ataque", "Ataque", "Serangan", "Tấn công"),
    "GamePanel8_1": ("HP", "生命", "生命", "HP", "체력", "Vida", "Vida", "HP", "Máu"),
    "WinPanel1_1": ("Victory!", "胜利！", "勝利！", "勝利！", "승리!", "Vitória!", "¡Victoria!", "Menang!", "Chiến thắng!"),
    "WinPanel2_1": ("Defeat", "失败", "失敗", "敗北", "패배", "Derrota", "Derrota", "Kalah", "Thất bại"),
    "GamePanel9_1": ("No, thanks", "不用了，谢谢", "不用了，謝謝", "いいえ、けっこうです", "괜찮아요", "Não, obrigado", "No, gracias",
                     "Tidak, terima kasih", "Không, cảm ơn"),
    # review prompt
    "Evaluation1_1": ("Enjoying the game?", "喜欢这个游戏吗？", "喜歡這個遊戲嗎？", "ゲームは楽しんでいますか？", "게임이 재미있나요?",
                      "Está curtindo o jogo?", "¿Te gusta el juego?", "Suka dengan game ini?", "Bạn thích trò chơi này chứ?"),
    "Evaluation1_2": ("Give us five stars!", "给我们五星好评吧！", "給我們五星好評吧！", "星5つで応援してね！", "별 다섯 개를 주세요!",
                      "Dê cinco estrelas para nós!", "¡Danos cinco estrellas!", "Beri kami bintang lima!", "Hãy cho chúng tôi năm sao!"),
    "Evaluation1_3": ("Your review helps us\\nmake the game better.", "你的评价能帮助我们\\n把游戏做得更好。", "你的評價能幫助我們\\n把遊戲做得更好。",
                      "レビューはゲームを\\nもっと良くする力になります。", "리뷰는 게임을 더 좋게\\n만드는 데 큰 도움이 돼요.",
                      "Sua avaliação nos ajuda\\na melhorar o jogo.", "Tu opinión nos ayuda\\na mejorar el juego.",
                      "Ulasanmu membantu kami\\nmembuat game lebih baik.", "Đánh giá của bạn giúp chúng tôi\\nlàm trò chơi tốt hơn."),
    "Evaluation2_1": ("Rate now", "立即评分", "立即評分", "今すぐ評価", "지금 평가하기", "Avaliar agora", "Valorar ahora", "Beri nilai sekarang",
                      "Đánh giá ngay"),
    # ads and interstitial screens
    "Ad1_1": ("Video not ready,\\nplease try again later.", "视频还没准备好，\\n请稍后再试。", "影片還沒準備好，\\n請稍後再試。",
              "動画の準備ができていません。\\nしばらくしてからお試しください。", "영상이 아직 준비되지 않았어요.\\n잠시 후 다시 시도해 주세요.",
              "O vídeo não está pronto,\\ntente novamente mais tarde.", "El vídeo no está listo,\\ninténtalo más tarde.",
              "Video belum siap,\\ncoba lagi nanti.", "Video chưa sẵn sàng,\\nvui lòng thử lại sau."),
    "Inter1_1": ("Loading...", "加载中……", "載入中……", "読み込み中…", "불러오는 중...", "Carregando...", "Cargando...", "Memuat...",
                 "Đang tải..."),
    "Inter2_1": ("Tap to continue", "点击继续", "點擊繼續", "タップして続ける", "탭하여 계속", "Toque para continuar", "Toca para continuar",
                 "Ketuk untuk lanjut", "Chạm để tiếp tục"),
    # rewards
    "reward_1": ("Claim", "领取", "領取", "受け取る", "받기", "Resgatar", "Reclamar", "Ambil", "Nhận"),
    "reward_2": ("Claim more", "领取更多", "領取更多", "もっと受け取る", "더 받기", "Resgatar mais", "Reclamar más", "Ambil lebih banyak",
                 "Nhận thêm"),
    # gun gates
    "props_1": ("Fire Rate", "射速", "射速", "連射速度", "연사 속도", "Cadência", "Cadencia", "Laju Tembak", "Tốc độ bắn"),
    "props_2": ("Fire Distance", "射程", "射程", "射程", "사거리", "Alcance", "Alcance", "Jarak Tembak", "Tầm bắn"),
    "props_3": ("Double Gun", "双枪", "雙槍", "二丁拳銃", "쌍권총", "Arma dupla", "Doble arma", "Senjata Ganda", "Súng đôi"),
    # modes
    "Scenes_1": ("Campaign", "闯关", "闖關", "ステージ", "스테이지", "Campanha", "Campaña", "Kampanye", "Chiến dịch"),
    "Scenes_2": ("Arena", "竞技场", "競技場", "アリーナ", "아레나", "Arena", "Arena", "Arena", "Đấu trường"),
    # runner death panel
    "FailPanel_1": ("You failed!", "挑战失败！", "挑戰失敗！", "失敗！", "실패했어요!", "Você falhou!", "¡Has fallado!", "Kamu gagal!",
                    "Bạn đã thất bại!"),
    "FailPanel_2": ("Revive", "复活", "復活", "復活", "부활", "Reviver", "Revivir", "Hidup lagi", "Hồi sinh"),
    "FailPanel_3": ("Retry", "重试", "重試", "リトライ", "다시 하기", "Tentar de novo", "Reintentar", "Coba lagi", "Thử lại"),
    # lucky wheel
    "Turntable_1": ("Lucky Wheel", "幸运转盘", "幸運轉盤", "ラッキールーレット", "행운의 룰렛", "Roda da Sorte", "Ruleta de la suerte",
                    "Roda Keberuntungan", "Vòng quay may mắn"),
    "Turntable_2": ("Spin", "旋转", "旋轉", "回す", "돌리기", "Girar", "Girar", "Putar", "Quay"),
    "Turntable_3": ("Next free spin in", "下次免费旋转", "下次免費旋轉", "次の無料スピンまで", "다음 무료 회전까지", "Próximo giro grátis em",
                    "Próximo giro gratis en", "Putaran gratis berikutnya", "Lượt quay miễn phí tiếp theo"),
    "Turntable1_1": ("Arena Lucky Wheel", "竞技场幸运转盘", "競技場幸運轉盤", "アリーナルーレット", "아레나 행운의 룰렛", "Roda da Sorte da Arena",
                     "Ruleta de la Arena", "Roda Keberuntungan Arena", "Vòng quay đấu trường"),
    "Turntable1_2": ("Free spin", "免费旋转", "免費旋轉", "無料スピン", "무료 회전", "Giro grátis", "Giro gratis", "Putar gratis",
                     "Quay miễn phí"),
    "Turntable1_3": ("Congratulations!", "恭喜你！", "恭喜你！", "おめでとう！", "축하해요!", "Parabéns!", "¡Enhorabuena!", "Selamat!",
                     "Chúc mừng!"),
}


# Rows the game reads by their key text, not through a TextKey member (so not in textkeys.txt).
OWN_ROWS = {
    # the notice while progress can't be saved (foundation/SaveNotice.h)
    "SaveNotice_1": ("Progress is not being saved", "进度未能保存", "進度未能儲存", "進行状況を保存できません",
                     "진행 상황이 저장되지 않고 있어요", "O progresso não está sendo salvo", "El progreso no se está guardando",
                     "Progres tidak tersimpan", "Tiến trình không được lưu"),
}


def texts_for(key, counters):
    if key in PANELS:
        return PANELS[key]
    if key in OWN_CAPTION_TEXTS:
        return OWN_CAPTION_TEXTS[key]
    # level hint keys: Lv<n>_<k>
    n, k = key[2:].split("_")
    n, k = int(n), int(k)
    idx = (n - 1) if n <= 100 else (n - 201 + 100 if n <= 205 else n - 300 + 105)
    if k == 1:
        return TIPS[idx % len(TIPS)]
    if k == 2:
        return GOALS[idx % len(GOALS)]
    counters[0] += 1
    return EXTRAS[(counters[0] - 1) % len(EXTRAS)]


def main():
    keys = text_keys()
    assert len(keys) == len(set(keys))
    with open(os.path.join(DATA, "textkeys.txt"), "w") as f:
        f.write("\n".join(keys) + "\n")
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Root>"]
    counters = [0]
    rows = [(key, texts_for(key, counters)) for key in keys] + list(OWN_ROWS.items())
    for key, texts in rows:
        en, cn, ct, jp, ko, pt, sp, is_, vt = texts
        cols = dict(En=en, Cn=cn, Ct=ct, Jp=jp, Ko=ko, Pt=pt, Sp=sp, Is=is_, Hd=en, Vt=vt)
        attrs = " ".join("%s=%s" % (c, quoteattr(cols[c])) for c in COLUMNS)
        lines.append("  <Row Key=%s %s/>" % (quoteattr(key), attrs))
    lines.append("</Root>")
    with open(os.path.join(DATA, "Xml", "LocalizeExcel.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("%d keys, %d own rows" % (len(keys), len(OWN_ROWS)))


if __name__ == "__main__":
    main()
