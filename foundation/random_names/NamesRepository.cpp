/*
 * Holds the fixed table of names and hands it out as one shared vector of strings. The table is an
 * array of literal pointers, which the first call copies into a static vector; Names() returns
 * that same vector. RandomNamesProvider draws from it by position, either reducing a hash by the
 * table's size or shuffling all positions. Appending therefore keeps old entries at their index
 * but changes the size, and with it the name a seed may draw: a hash of 107 gives index 7 with 100
 * entries, but index 6 with 101.
 */
#include "foundation/random_names/NamesRepository.h"

#include <iterator>

namespace KorvaneModules::RandomNames {
namespace {

// Plain literals in static data: the same list as std::string initialisers takes minutes to
// compile under the fuzzer's instrumentation.
constexpr const char* kNames[] = {
    "Aaron", "Abby", "Abel", "Ada", "Adam", "Adele", "Adrian", "Agnes", "Aiden", "Aisha", "Alan",
    "Alba", "Albert", "Alec", "Alex", "Alexa", "Alfie", "Alice", "Alina", "Allie", "Alma", "Amber",
    "Amelia", "Amir", "Amy", "Ana", "Andre", "Andrea", "Andy", "Angela", "Anita", "Ann", "Anna",
    "Annie", "Anton", "Archie", "Aria", "Ariel", "Arlo", "Arthur", "Asha", "Ashley", "Astrid",
    "Aubrey", "Audrey", "Aurora", "Ava", "Axel", "Bailey", "Barbara", "Basil", "Bea", "Bella",
    "Ben", "Benji", "Bernard", "Beth", "Bianca", "Billie", "Blair", "Blake", "Bobby", "Bonnie",
    "Brady", "Brenda", "Brian", "Bridget", "Brooke", "Bruno", "Bryce", "Caleb", "Callie", "Calvin",
    "Camila", "Carl", "Carla", "Carmen", "Carol", "Caroline", "Carter", "Casey", "Cassie",
    "Cecilia", "Celia", "Chad", "Charlie", "Chase", "Chloe", "Chris", "Claire", "Clara", "Clark",
    "Cleo", "Cody", "Colin", "Connor", "Cora", "Craig", "Dafne", "Daisy", "Dale", "Damian", "Dan",
    "Dana", "Daniel", "Daphne", "Dario", "Darren", "Dave", "Dean", "Delia", "Dennis", "Derek",
    "Diana", "Diego", "Dina", "Dora", "Dylan", "Eddie", "Eden", "Edgar", "Edith", "Eli", "Elena",
    "Eliza", "Ella", "Ellie", "Elliot", "Elsa", "Emil", "Emily", "Emma", "Enzo", "Eric", "Erin",
    "Esme", "Ethan", "Eva", "Evan", "Faith", "Farah", "Felix", "Fern", "Finn", "Fiona", "Flora",
    "Floyd", "Frank", "Freya", "Gabe", "Gail", "Gavin", "Gemma", "George", "Gia", "Gina", "Glen",
    "Grace", "Greta", "Gus", "Gwen", "Hailey", "Hana", "Hank", "Hannah", "Harper", "Harry",
    "Hazel", "Heidi", "Helen", "Henry", "Holly", "Hugo", "Ian", "Ida", "Igor", "Iris", "Isaac",
    "Isla", "Ivan", "Ivy", "Jack", "Jade", "Jake", "James", "Jana", "Jane", "Jasper", "Jay",
    "Jenna", "Jess", "Jill", "Joan", "Joel", "John", "Jonah", "Josie", "Joy", "Jude", "Julia",
    "Julian", "June", "Kai", "Kara", "Karen", "Kate", "Katie", "Keith", "Kelly", "Kevin", "Kim",
    "Kira", "Kyle", "Lana", "Lara", "Laura", "Leah", "Leo", "Leon", "Lena", "Lewis", "Lia", "Liam",
    "Lily", "Lina", "Linda", "Lisa", "Logan", "Lola", "Lora", "Louis", "Lucas", "Lucy", "Luis",
    "Luke", "Luna", "Lydia", "Mabel", "Maddie", "Maggie", "Maia", "Malik", "Mara", "Marco",
    "Maria", "Mario", "Mark", "Marta", "Mason", "Matt", "Maud", "Max", "Maya", "Megan", "Mia",
    "Mila", "Miles", "Milo", "Mina", "Molly", "Nadia", "Nancy", "Naomi", "Nate", "Neil", "Nell",
    "Nico", "Nina", "Noah", "Noel", "Nora", "Olive", "Oliver", "Olga", "Omar", "Oscar", "Otto",
    "Owen", "Paige", "Pablo", "Pam", "Paul", "Pearl", "Penny", "Pete", "Phil", "Piper", "Quinn",
    "Rachel", "Ralph", "Ray", "Rebecca", "Reed", "Remy", "Rex", "Rhea", "Rita", "Rob", "Robin",
    "Rosa", "Rose", "Ross", "Ruby", "Ruth", "Ryan", "Sadie", "Sage", "Sam", "Sara", "Sasha",
    "Scott", "Sean", "Selma", "Seth", "Shane", "Sienna", "Silas", "Simon", "Sofia", "Sonia",
    "Stella", "Steve", "Sue", "Tara", "Ted", "Tess", "Theo", "Tina", "Toby", "Tom", "Tony",
    "Tracy", "Uma", "Vera", "Vic", "Viola", "Wade", "Walt", "Wendy", "Will", "Willow", "Xena",
    "Yara", "Yusuf", "Zac", "Zara", "Zoe", "Zola", "Ace", "Angel", "BigBoss", "Blaze", "Bubbles",
    "Buddy", "Buzz", "Candy", "Captain", "Cherry", "Chief", "Cookie", "CoolCat", "Cupcake", "Dash",
    "DaisyMae", "Dreamer", "Ducky", "Echo", "Fizz", "Flash", "Fluffy", "Foxy", "Frosty", "Gizmo",
    "Goldie", "Happy", "Honey", "Jazz", "Jelly", "JellyBean", "Jojo", "Kiki", "Lucky", "Mango",
    "Maple", "Marble", "Midnight", "Minty", "Misty", "Moonbeam", "Muffin", "Nugget", "Peaches",
    "Pepper", "Pickle", "Pixie", "Pookie", "Popcorn", "Punky", "Rainbow", "Rocky", "Rusty",
    "Scooter", "Shadow", "Sparky", "Sprinkles", "Sugar", "Sunny", "Sunshine", "Taffy", "Tiger",
    "Twinkle", "Whiskers", "Ziggy", "anna_b", "jake77", "MiaRose", "lil_sam", "xXMaxXx", "sara.k",
    "tommy_g", "Ella123", "benji_b", "LUCAS", "KATIE", "emma.w", "noah_22", "the_real_leo",
    "Queen_Bee", "puzzle_pro", "blast_master", "candyqueen", "happy_hannah", "sweet_sophie",
    "star_gazer", "pinkpanda", "BlueSky99", "gamer_girl", "moonlight_mia", "super_sam", "danny_d",
    "cool_chris", "TiNa", "jAmEs", "ruby_red", "golden_gus", "lucky_lou", "sunny_side_up",
    "dreamy_dana", "MagicMike", "tapTapTom", "Анна", "Мария", "Ольга", "Наталья", "Елена", "Ирина",
    "Светлана", "Татьяна", "Юлия", "Дарья", "Алина", "Ксения", "Полина", "Вера", "Надежда",
    "Людмила", "Галина", "Марина", "Алексей", "Дмитрий", "Сергей", "Андрей", "Иван", "Михаил",
    "Николай", "Павел", "Олег", "Артём", "Максим", "Егор", "Кирилл", "Роман", "Виктор", "Юрий",
    "Саша", "Катя", "Маша", "Настя", "Лена", "Оля", "Вика", "Женя", "Дима", "Миша", "Коля", "Петя",
    "Ваня", "Лёша", "Таня", "민준", "서연", "지우", "하윤", "도윤", "서준", "지민", "수아", "예준", "하은", "시우", "지아",
    "주원", "채원", "건우", "민서", "유나", "은우", "소율", "현우", "지호", "다은", "윤서", "태민", "혜진", "李娜", "王伟", "张敏",
    "刘洋", "陈静", "杨帆", "赵磊", "黄丽", "小明", "小红", "美玲", "志强", "さくら", "ゆい", "はると", "あおい", "そうた", "ひなた",
    "陽菜", "結衣", "蓮", "大翔", "花子", "太郎", "ゆうき", "みさき", "Νίκος", "Μαρία", "Γιώργος", "Ελένη",
    "Κώστας", "Σοφία", "Δημήτρης", "Κατερίνα", "Γιάννης", "Άννα", "Αλέξης", "Ειρήνη", "Χρήστος",
    "Δέσποινα", "Παναγιώτης", "สมชาย", "สมหญิง", "นภา", "มาลี", "ประเสริฐ", "สุดา", "วิชัย",
    "อรุณ", "กมล", "ปรีชา", "ดวงใจ", "ศิริ", "محمد", "أحمد", "فاطمة", "عائشة", "علي", "مريم",
    "يوسف", "سارة", "خالد", "ليلى", "عمر", "نور", "حسن", "زينب", "إبراهيم", "هدى", "كريم", "سلمى",
    "გიორგი", "ნინო", "დავითი", "მარიამი", "ლუკა", "ანა", "ნიკა", "თამარი", "ლევანი", "ელენე",
    "საბა", "ქეთევანი", "aaron", "adrian", "albert", "alina", "amy", "anita", "aria", "astrid",
    "bailey", "benji", "blake", "bridget", "calvin", "caroline", "chad", "clara", "cora", "dan",
    "dave", "diego", "edgar", "ellie", "enzo", "evan", "fiona", "gail", "glen", "hana", "heidi",
    "ida", "ivy", "jane", "joan", "jude", "karen", "kim", "leah", "liam", "lola", "luke", "maia",
    "mark", "maya", "mina", "neil", "nora", "otto", "pearl", "rachel", "rex", "rose", "sage",
    "selma", "sofia", "ted", "tony", "wade", "yara", "ADA", "ALEX", "ANA", "ARIA", "AXEL",
    "BILLIE", "BRYCE", "CASEY", "CLARK", "DAN", "DIANA", "ELIZA", "ESME", "FLOYD", "GRACE",
    "HEIDI", "IVAN", "JESS", "JUNE", "KYLE", "LILY", "LUKE", "MARIO", "MILES", "NINA", "PAIGE",
    "RALPH", "ROSE", "SEAN", "SUE", "VERA", "ZAC", "AbbyBee", "AdamStar", "AgnesJoy", "AlanPop",
    "AlecSky", "AlfieFox", "AllieJo", "AmeliaLou", "AnaBee", "AndyStar", "AnnJoy", "AntonPop",
    "ArielSky", "AshaFox", "AubreyJo", "AvaLou", "BarbaraBee", "BellaStar", "BernardJoy",
    "BilliePop", "BobbySky", "BrendaFox", "BrookeJo", "CalebLou", "CamilaBee", "CarmenStar",
    "CarterJoy", "CeciliaPop", "CharlieSky", "ChrisFox", "ClarkJo", "ColinLou", "CraigBee",
    "DaleStar", "DanaJoy", "DarioPop", "DeanSky", "DerekFox", "DinaJo", "EddieLou", "EdithBee",
    "ElizaStar", "ElliotJoy", "EmilyPop", "EricSky", "EthanFox", "FaithJo", "FernLou", "FloraBee",
    "FreyaStar", "GavinJoy", "GiaPop", "GraceSky", "GwenFox", "HankJo", "HarryLou", "HelenBee",
    "HugoStar", "IgorJoy", "IslaPop", "JackSky", "JamesFox", "JasperJo", "JessLou", "JoelBee",
    "JosieStar", "JuliaJoy", "KaiPop", "Mango",
};

} // namespace

// Take care with commas when editing the table, because the language joins adjacent literals
// without an error. If the comma after the first entry were lost, Aaron and Abby would become the
// single name AaronAbby, Abel would move from index 2 to index 1, and everything behind it would
// shift too. Entries are copied exactly as written, with no trimming or case folding, so Amy and
// amy are two separate entries with their own positions. An entry must never be a null pointer,
// since a std::string cannot be built from one.
const std::vector<std::string>& NamesRepository::NameList() {
    // Built once, on the first call, and the language makes other threads wait until it is
    // complete. If an allocation throws while it is being built, the static stays uninitialised
    // and the next call starts again. The element count comes from the array itself through
    // std::begin and std::end, so a new entry needs no separate size to be updated. The copy keeps
    // the array's order: index 0 is Aaron, index 1 is Abby.
    static const std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    // Callers get a reference to the one vector, not a copy, so repeated calls cost almost
    // nothing. It is const and is not changed after construction, so several threads can read it
    // without a lock. The reference stays good until statics are destroyed at program exit.
    return names;
}

} // namespace KorvaneModules::RandomNames
