// The practice stage's steps ("Training.txt"): what each step asks of the player, in
// the game's own language (Japanese) and in plain English, the keys it needs, and the
// conditions that complete it. The battle reads the file; translating or changing a
// step is an edit of the file, not of the program.
#include "tools/makedata/MakeData.h"

namespace nx {
namespace {

struct TStepText {
  const char* name;
  std::vector<const char*> done;  // conditions
  const char* action;             // "" or what the training does meanwhile
  const char* english;
  const char* english_keys;
  const char* original;
  const char* original_keys;
};

const std::vector<TStepText>& Steps() {
  static const std::vector<TStepText> steps = {
      {"welcome",
       {"key Space"},
       "",
       "Welcome aboard. This practice stage teaches you the boat one step at a time, and "
       "each step waits until you have done it. Your target is a slow boat 2500 m ahead "
       "that never fires by itself.",
       "Space: begin. Shift+Esc: leave at any time.",
       "ようこそ。この訓練では艦の扱いを一つずつ練習します。各手順はあなたが実際に行うまで待ちます"
       "。"
       "標的は前方2500mの低速艦で、自分からは撃ってきません。",
       "Space:開始　Shift+ESC:いつでも終了"},
      {"move",
       {"throttle above 40", "turned 45"},
       "",
       "Get under way. Raise the throttle (the bar under Speed) above 40 %, then turn 45 "
       "degrees: a boat turns only while it moves. The white triangle in the gauge at the "
       "top left is your heading; up is north.",
       "Insert or numeric +: throttle up. Delete or numeric -: down. Left, Right: turn.",
       "前進しましょう。スロットル（Speed下のバー）を40%より上げ、45度旋回してください。"
       "艦は動いている間しか曲がれません。左上の計器の白い三角が針路で、上が北です。",
       "Insert/テンキー+:増速　Delete/テンキー-:減速　←→:旋回"},
      {"dive",
       {"depth below -400"},
       "",
       "Dive. Page Down trims the boat to dive (the bar beside the gauge fills). Go deeper "
       "than 400 m (Depth -400). Below its crush depth a hull gives way; DEPTH warns you "
       "as you come near it.",
       "Page Down: dive. Page Up: rise (press it once more to hold the depth).",
       "潜航します。Page Downで潜航（計器横のバーが満ちます）。深度400m（Depth -400）より深く"
       "潜ってください。圧壊深度を越えると船体が壊れていきます。近づくとDEPTHの警告が出ます。",
       "Page Down:潜航　Page Up:浮上（もう一度押すと深度保持）"},
      {"rise",
       {"depth above -250"},
       "",
       "Now rise above 250 m (Depth -250). Page Up once holds the depth, twice rises. The "
       "Up and Down arrows pitch the bow instead.",
       "Page Up: rise. Page Down: dive. Up, Down: pitch.",
       "次は深度250m（Depth -250）より浅くまで浮上してください。Page Upを一度押すと深度保持、"
       "二度で浮上です。↑↓キーは艦首の上げ下げです。",
       "Page Up:浮上　Page Down:潜航　↑↓:ピッチ"},
      {"ping",
       {"pinged", "contact"},
       "",
       "Ping. Press P: for three seconds your active sonar shows every boat within 4000 m "
       "on your side of the layer as a red square with its distance. The ping also tells "
       "them where you are.",
       "P: ping (again after 3 seconds).",
       "探信（ピン）を打ちます。Pを押すと3秒間、変温層のこちら側4000m以内の艦がすべて赤い四角と"
       "距離で表示されます。ただし相手にもこちらの位置が知られます。",
       "P:探信（3秒ごと）"},
      {"analysis",
       {"estimate", "analysis off"},
       "",
       "When the ping fades the red square goes: a boat is heard only by the noise it "
       "makes, and your own engine drowns it out. The yellow square is your target motion "
       "analysis: where "
       "the target should be now from its last course and speed, with its distance and "
       "the seconds since the last fix. Press T to clear it.",
       "T: clear the analysis. P: a fresh fix. Still red? You hear it from here: speed up.",
       "探信が終わると赤い四角は消えます。艦はその音でしか聞こえず、自艦の機関音がそれをかき消しま"
       "す。"
       "黄色い四角は目標運動解析（TMA）：最後に捉えた針路と速度から推定した現在位置で、距離と"
       "最後の探知からの秒数が付きます。Tで解析を消去してください。",
       "T:解析の消去　P:新しい探知　赤いまま？ここでは聞こえています：増速を"},
      {"load",
       {"tube ready"},
       "",
       "Load a tube. Press 1: tube 1 takes the selected weapon (now Wire Control), loads "
       "for four seconds (Torpedo Set) and then shows OK. A tube fires what it was loaded "
       "with.",
       "1 to 9, A, B, C: load a tube; press it again at OK to fire.",
       "発射管に装填します。1を押すと1番管に選択中の兵器（今は有線誘導）が4秒かけて装填され"
       "（Torpedo Set）、OKと表示されます。発射管は装填したときの兵器を撃ちます。",
       "1〜9, A, B, C:装填、OKでもう一度押すと発射"},
      {"wire",
       {"fired 3", "steered 20"},
       "",
       "Wire guidance. Turn towards the target and fire the wire-guided torpedo (its tube "
       "key again). It stays on its wire up to 3000 m: hold Ctrl with the arrows to steer "
       "it, and turn it 20 degrees. It is armed after 200 m.",
       "F3: Wire Control. Ctrl+arrows: steer. V+tube key: ride along, V+0: back.",
       "有線誘導。標的の方へ向き、有線誘導魚雷を発射してください（OKの管の番号をもう一度）。"
       "3000mまで有線でつながっています。Ctrlを押しながら矢印キーで操縦し、20度曲げてください。"
       "200m走ると起爆可能になります。",
       "F3:有線誘導　Ctrl+矢印:操縦　V+管番号:追尾視点　V+0:戻る"},
      {"decoy",
       {"lured"},
       "attack 2",
       "Decoys. Select Decoy (F7) and load a tube. Once it shows OK the target fires a "
       "passive homing torpedo at you: when LOCKED shows, launch the decoy. A passive "
       "torpedo follows noise, and a decoy is louder than you.",
       "F7: Decoy. F8: Jammer (against active torpedoes). End: stop the engine, go quiet.",
       "デコイ。デコイ（F7）を選んで装填してください。OKになると標的がパッシブ誘導魚雷を"
       "あなたに撃ちます。LOCKEDが出たらデコイを発射してください。パッシブ魚雷は音を追い、"
       "デコイはあなたより大きな音を出します。",
       "F7:デコイ　F8:ジャマー（アクティブ魚雷用）　End:機関停止で静かに"},
      {"active",
       {"armed 1"},
       "",
       "Active homing. Select it (F1), set its preset distance to 1000 m (F9) and fire it "
       "towards the target. Until it has run its preset distance its seeker and warhead "
       "are off: it cannot explode and only bumps into what it touches. The line below "
       "shows it arming at 1000 m.",
       "F1: Active Homing. F9, F10, F11, F12: Prg 1000, 1500, 2000, 3000 m.",
       "アクティブ誘導。F1で選び、F9で設定距離を1000mにして標的の方へ撃ってください。"
       "設定距離を走るまでシーカーも弾頭も切れていて起爆できず、何かに当たっても止まるだけです。"
       "下の表示で1000mで起爆可能になるのを見てください。",
       "F1:アクティブ誘導　F9/F10/F11/F12:設定 1000/1500/2000/3000m"},
      {"passive",
       {"fired 2"},
       "",
       "Passive homing. Select it (F2), load and fire it as well. It listens instead of "
       "pinging, so it hears only boats that make noise: a boat with its engine stopped "
       "is silent to it.",
       "F2: Passive Homing. Enter: fire every ready tube.",
       "パッシブ誘導。F2で選び、これも装填して撃ってください。探信せずに聞くだけなので、"
       "音を出す艦しか聞こえません。機関を止めた艦はパッシブ魚雷には聞こえません。",
       "F2:パッシブ誘導　Enter:準備完了の全管を発射"},
      {"hit",
       {"hit"},
       "",
       "Now hit the target. Your torpedoes are on their way; if they miss, fire again. An "
       "explosion shakes every boat within 130 m, yours as well.",
       "F4: your special weapon.",
       "標的に命中させましょう。魚雷は向かっています。外れたらもう一度撃ってください。"
       "爆発は130m以内のすべての艦を揺さぶります。自艦も例外ではありません。",
       "F4:特殊兵器"},
  };
  return steps;
}

}  // namespace

std::string TrainingStepsText() {
  std::string out;
  auto line = [&](const std::string& text) { out += text + "\r\n"; };
  for (const char* comment : {
           "; Nautilex: the steps of the practice stage (Abyssrun --training 1998 1), in order.",
           "; The file is UTF-8; change or translate a step here, the program need not change.",
           ";",
           "; STEP=name             starts a step; the lines after it belong to it",
           "; TEXT.English=...      what the step asks, in plain English (\\n starts a new line)",
           "; TEXT.Original=...     the same in the game's own language",
           "; KEYS.English=...      a short hint of the keys (KEYS.Original likewise)",
           "; DONE=condition        the step is done once each of its DONE conditions has held",
           "; DO=attack N           meanwhile the target turns to you and fires a kind N torpedo",
           ";                       once you have a decoy or jammer ready (again if it misses)",
           ";",
           "; Conditions (events count from the moment the step begins):",
           ";   key NAME             the key is pressed (Space, Enter, T, F1 ... F12, Left ...)",
           ";   throttle above N     throttle in percent; also: throttle below N",
           ";   speed above N        km/h",
           ";   turned N             degrees away from the heading the step began with",
           ";   depth below N        depth as the console shows it (Depth -400); also: above",
           ";   pinged               you pinged",
           ";   contact              the target shows as a contact (a red square)",
           ";   estimate             the analysis' yellow estimate shows",
           ";   analysis off         the analysis was cleared (T)",
           ";   selected N           weapon kind N is selected",
           ";   tube ready [N]       a tube shows OK (loaded with kind N)",
           ";   fired N              a weapon of kind N left a tube",
           ";   armed N              a weapon of kind N fired in this step can explode now",
           ";   steered N            a wire-guided torpedo of this step turned N degrees",
           ";   lured                a torpedo of the target chases your decoy",
           ";   hit                  a blast shook the target",
           "; Kinds: 1 active homing, 2 passive homing, 3 wire-guided, 4 special, 5 decoy, "
           "6 jammer.",
       })
    line(comment);
  for (const TStepText& step : Steps()) {
    line("");
    line(std::string("STEP=") + step.name);
    for (const char* condition : step.done) line(std::string("DONE=") + condition);
    if (*step.action) line(std::string("DO=") + step.action);
    line(std::string("TEXT.English=") + step.english);
    line(std::string("KEYS.English=") + step.english_keys);
    line(std::string("TEXT.Original=") + step.original);
    line(std::string("KEYS.Original=") + step.original_keys);
  }
  return out;
}

}  // namespace nx
